#pragma once

// What the command line may hold beside the job's own arguments: only
// options the program knows, each at most once, each one the job uses.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hueloom::app {

struct Argument;

// The first argument that stands as an option but names none of ours nor
// Qt's, with a hint when it looks like a name rather than a mistyped option.
std::optional<QString> unknownOption(const QList<Argument>& arguments);

// The first option given more than once, among the names the parser found.
std::optional<QString> repeatedOption(const QStringList& optionNames);

// The first option that the job (render, check, bind or gradient) does not
// use.
std::optional<QString> optionBesideJob(const QStringList& optionNames, const QString& job);

} // namespace hueloom::app
