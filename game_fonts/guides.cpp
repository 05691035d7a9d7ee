// Materials made from templates: the "guide" lines of the .mtr files name a
// template of guides/*.guide and its arguments, and the template's body,
// each parameter replaced by its argument, is the material.

#include "installation_p.h"

#include "tokens_p.h"

#include <algorithm>
#include <optional>

namespace hueloom::game_fonts::detail {

namespace {

using namespace Qt::StringLiterals;

bool isName(QByteArrayView lexeme) {
    return !lexeme.isEmpty() && lexeme != "{" && lexeme != "}" && lexeme != "(" && lexeme != ")" &&
           lexeme != "," && lexeme != "*";
}

// Where the parameters' names occur in the body: one pass from the left,
// the longer name where two start at the same byte, the text a name covers
// never read again. The names are walked as a tree of their bytes, so each
// byte of the body costs at most a name's length in steps, however many
// names share a beginning. The steps are what the check is told; nothing
// when it says stop.
std::optional<std::vector<std::pair<qsizetype, int>>>
parameterUses(QByteArrayView body, const QList<QByteArray>& parameters, const ReadCheck& check) {
    struct Node {
        char byte = 0;
        int firstChild = -1;
        int nextSibling = -1;
        int parameter = -1; // the name that ends here
    };
    std::vector<Node> nodes(1);
    const auto child = [&nodes](int node, char byte) {
        for (int at = nodes[std::size_t(node)].firstChild; at >= 0;
             at = nodes[std::size_t(at)].nextSibling) {
            if (nodes[std::size_t(at)].byte == byte)
                return at;
        }
        return -1;
    };
    for (int i = 0; i < int(parameters.size()); ++i) {
        int node = 0;
        for (const char byte : parameters[i]) {
            int next = child(node, byte);
            if (next < 0) {
                next = int(nodes.size());
                nodes.push_back({byte, -1, nodes[std::size_t(node)].firstChild, -1});
                nodes[std::size_t(node)].firstChild = next;
            }
            node = next;
        }
        // An empty name matches nothing; of two alike, the first.
        if (node > 0 && nodes[std::size_t(node)].parameter < 0)
            nodes[std::size_t(node)].parameter = i;
    }
    std::vector<std::pair<qsizetype, int>> uses;
    ReadPace pace(&check);
    qint64 steps = 0;
    for (qsizetype at = 0; at < body.size();) {
        if (!pace.at(steps))
            return std::nullopt;
        int found = -1;
        qsizetype length = 0;
        int node = 0;
        for (qsizetype step = at; step < body.size(); ++step) {
            ++steps;
            node = child(node, body[step]);
            if (node < 0)
                break;
            if (nodes[std::size_t(node)].parameter >= 0) {
                found = nodes[std::size_t(node)].parameter;
                length = step - at + 1;
            }
        }
        if (found < 0) {
            ++at;
            continue;
        }
        uses.emplace_back(at, found);
        at += length;
    }
    return uses;
}

} // namespace

qsizetype readGuides(QByteArrayView text, const QSet<QString>& names,
                     QHash<QString, GuideTemplate>& templates, const ReadCheck& check) {
    qint64 kept = 0;
    for (const GuideTemplate& guide : std::as_const(templates))
        kept += guide.body.size();
    int depth = 0;
    Lexemes lexemes(text, &check);
    for (QByteArrayView lexeme = lexemes.next(); !lexeme.isEmpty(); lexeme = lexemes.next()) {
        if (lexeme == "{") {
            ++depth;
            continue;
        }
        if (lexeme == "}") {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (depth > 0 || lexeme.compare("guide", Qt::CaseInsensitive) != 0 ||
            !isName(lexemes.peek()))
            continue;
        const QString name = QString::fromLatin1(lexemes.next()).toLower();
        if (lexemes.peek() != "(")
            continue;
        lexemes.next();
        // The parameters, each one word, to the closing parenthesis.
        QList<QByteArray> parameters;
        bool whole = false;
        bool longName = false;
        while (isName(lexemes.peek()) || lexemes.peek() == "," || lexemes.peek() == ")") {
            const QByteArrayView next = lexemes.next();
            if (next == ")") {
                whole = true;
                break;
            }
            if (next == ",")
                continue;
            longName = longName || next.size() > budget::kGuideNameBytes;
            if (parameters.size() <= budget::kGuideParameters)
                parameters.append(next.toByteArray());
        }
        if (!whole || lexemes.peek() != "{")
            continue;
        // The body, braces and all, read past whether it is wanted or not.
        const QByteArrayView open = lexemes.next();
        const qsizetype start = open.data() - text.data();
        qsizetype end = -1;
        for (int inner = 1; inner > 0;) {
            const QByteArrayView next = lexemes.next();
            if (next.isEmpty())
                break;
            if (next == "{")
                ++inner;
            else if (next == "}" && --inner == 0)
                end = next.data() - text.data() + 1;
        }
        if (lexemes.stopped())
            return -1;
        if (!names.contains(name) || templates.contains(name))
            continue;
        GuideTemplate guide;
        if (end < 0)
            guide.refused = u"its body is never closed"_s;
        else if (parameters.size() > budget::kGuideParameters)
            guide.refused = u"more than %1 parameters"_s.arg(budget::kGuideParameters);
        else if (longName)
            guide.refused =
                u"a parameter's name longer than %1 bytes"_s.arg(budget::kGuideNameBytes);
        else if (end - start > budget::kGuideBodyBytes)
            guide.refused =
                u"a body of %1 bytes, more than the %2 a template may have"_s.arg(end - start)
                    .arg(budget::kGuideBodyBytes);
        else if (kept + end - start > budget::kGuideBytesInAll)
            guide.refused = u"over the %1 bytes the templates of a load may have together"_s.arg(
                budget::kGuideBytesInAll);
        if (guide.refused.isEmpty()) {
            guide.parameters = std::move(parameters);
            guide.body = text.sliced(start, end - start).toByteArray();
            auto uses = parameterUses(guide.body, guide.parameters, check);
            if (!uses)
                return -1;
            guide.uses = std::move(*uses);
            kept += guide.body.size();
        }
        templates.insert(name, std::move(guide));
    }
    return lexemes.stopped() ? -1 : lexemes.openComment();
}

std::optional<QByteArray> expandGuide(const GuideTemplate& guide,
                                      const QList<QByteArray>& arguments, qint64 maxBytes,
                                      QString* problem) {
    if (!guide.refused.isEmpty()) {
        *problem = guide.refused;
        return std::nullopt;
    }
    if (arguments.size() != guide.parameters.size()) {
        *problem = u"%1 arguments for its %2 parameters"_s.arg(arguments.size())
                       .arg(guide.parameters.size());
        return std::nullopt;
    }
    // The length first, so that nothing too long is ever made.
    qint64 length = guide.body.size();
    for (const auto& [at, parameter] : guide.uses)
        length += arguments[parameter].size() - guide.parameters[parameter].size();
    if (length > maxBytes) {
        *problem =
            u"%1 bytes with its arguments, more than the %2 a material may have"_s.arg(length).arg(
                maxBytes);
        return std::nullopt;
    }
    QByteArray material;
    material.reserve(length);
    qsizetype from = 0;
    for (const auto& [at, parameter] : guide.uses) {
        material.append(QByteArrayView(guide.body).sliced(from, at - from));
        material.append(arguments[parameter]);
        from = at + guide.parameters[parameter].size();
    }
    material.append(QByteArrayView(guide.body).sliced(from));
    return material;
}

void readGuidedLooks(GameFiles& files, LoadBudget& budget, const MaterialDefs& defs, qint64& read,
                     QHash<QString, MaterialLook>& looks, QStringList& problems) {
    QSet<QString> wanted;
    for (const GuideUse& use : defs.guided)
        wanted.insert(use.guide);
    if (wanted.isEmpty())
        return;
    QHash<QString, GuideTemplate> templates;
    readTextFiles(
        files, budget, u"guides"_s, u".guide"_s, read, problems,
        [&] { return templates.size() == wanted.size(); },
        [&](const QByteArray& text) {
            return readGuides(text, wanted, templates, budget.check());
        });
    QStringList materials = defs.guided.keys();
    materials.sort();
    for (const QString& material : std::as_const(materials)) {
        if (budget.over())
            return;
        const GuideUse& use = defs.guided[material];
        const auto guide = templates.constFind(use.guide);
        if (guide == templates.constEnd()) {
            problems.append(u"material %1: its template %2 is in no guides/*.guide file"_s.arg(
                material, use.guide));
            continue;
        }
        QString why;
        const std::optional<QByteArray> body =
            expandGuide(*guide, use.arguments, budget::kGuidedMaterialBytes, &why);
        if (!body) {
            problems.append(u"material %1: template %2: %3"_s.arg(material, use.guide, why));
            continue;
        }
        looks.insert(material, readMaterialBody(*body, budget.check()));
    }
}

} // namespace hueloom::game_fonts::detail
