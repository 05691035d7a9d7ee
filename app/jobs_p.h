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

// Why the game cannot bind the key as given, or nothing.
std::optional<QString> keyRefusal(const QString& key);

// --check: the counts and findings, on out.
int checkName(const QString& name, const QString& key, QTextStream& out);

// --render: the preview picture, or with a place and a game folder the
// name in the game's places, written to file ("-" for standard output).
int render(const QString& name, const QString& file, const QString& scaleText,
           const std::optional<std::pair<QString, QString>>& placeAndGame, QTextStream& err);

} // namespace hueloom::app
