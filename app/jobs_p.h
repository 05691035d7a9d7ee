#pragma once

// The jobs the command line does without a window, and how they report a
// mistake.

#include <QString>

#include <optional>
#include <utility>

class QTextStream;

namespace hueloom::app {

// A mistake in the command line: the message and where to read more.
int usageError(QTextStream& err, const QString& message);
// A job that could not be done: the message alone.
int failure(QTextStream& err, const QString& message);

// --check: the counts and findings, on out; exit 1 when the name or the
// key breaks the bind line.
int checkName(const QString& name, const QString& key, QTextStream& out);

// --bind: the line "Preview New Bind" builds, whatever the key, on out; on
// err, what the game does with the line when it reads it (a key it does
// not have, a line that binds none or runs more).
int printBind(const QString& key, const QString& name, QTextStream& out, QTextStream& err);

// --render: the preview picture, or with a place and a game folder the
// name in the game's places, written to file ("-" for standard output).
int render(const QString& name, const QString& file, const QString& scaleText,
           const std::optional<std::pair<QString, QString>>& placeAndGame, QTextStream& err);

} // namespace hueloom::app
