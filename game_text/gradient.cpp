#include "gradient.h"

#include "caret_codes_p.h"
#include "encoded_name.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hueloom::game_text {

namespace {

using namespace Qt::StringLiterals;

struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

double linearFromSrgb(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Björn Ottosson's OKLab, from linear sRGB.
Lab labFromLinear(double r, double g, double b) {
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

double digitLinear(int digit) {
    return linearFromSrgb(std::round(255.0 * digit / 9.0) / 255.0);
}

Lab labOf(Level3 level) {
    return labFromLinear(digitLinear(level.r), digitLinear(level.g), digitLinear(level.b));
}

int indexOf(Level3 level) {
    return level.r * 100 + level.g * 10 + level.b;
}

Level3 levelAt(int index) {
    return {index / 100, index / 10 % 10, index % 10};
}

Lab lerp(const Lab& from, const Lab& to, double t) {
    return {from.l + (to.l - from.l) * t, from.a + (to.a - from.a) * t,
            from.b + (to.b - from.b) * t};
}

double distance2(const Lab& x, const Lab& y) {
    const double dl = x.l - y.l;
    const double da = x.a - y.a;
    const double db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

// The 1000 custom colours in OKLab, sorted by lightness so the nearest one is
// found by looking outwards from the target's lightness.
class CustomColours {
public:
    CustomColours() {
        for (int i = 0; i < 1000; ++i)
            m_entries[std::size_t(i)] = {labOf(levelAt(i)), i};
        for (const Entry& entry : m_entries)
            m_labs[std::size_t(entry.index)] = entry.lab;
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const Entry& x, const Entry& y) { return x.lab.l < y.lab.l; });
    }

    // Ties go to the lowest code, so the result never depends on the search.
    // A guess (the nearest colour of the letter before, say) only narrows
    // the search; the answer is the same with or without it.
    Level3 nearest(const Lab& target, std::optional<Level3> guess = std::nullopt) const {
        const auto middle =
            std::lower_bound(m_entries.begin(), m_entries.end(), target.l,
                             [](const Entry& entry, double l) { return entry.lab.l < l; });
        double best = std::numeric_limits<double>::infinity();
        int bestIndex = -1;
        if (guess) {
            bestIndex = indexOf(*guess);
            best = distance2(m_labs[std::size_t(bestIndex)], target);
        }
        const auto consider = [&](const Entry& entry) {
            const double d = distance2(entry.lab, target);
            if (d < best || (d == best && entry.index < bestIndex)) {
                best = d;
                bestIndex = entry.index;
            }
        };
        const auto farInLightness = [&](const Entry& entry) {
            const double dl = entry.lab.l - target.l;
            return dl * dl > best;
        };
        for (auto it = middle; it != m_entries.end() && !farInLightness(*it); ++it)
            consider(*it);
        for (auto it = middle; it != m_entries.begin();) {
            --it;
            if (farInLightness(*it))
                break;
            consider(*it);
        }
        return levelAt(bestIndex);
    }

private:
    struct Entry {
        Lab lab;
        int index = 0;
    };
    std::array<Entry, 1000> m_entries;
    std::array<Lab, 1000> m_labs; // by index
};

const CustomColours& customColours() {
    static const CustomColours colours;
    return colours;
}

// The two-byte codes whose colour in the game's table is exactly a custom
// colour.
QString shortestCode(Level3 level) {
    static constexpr std::array<std::pair<int, char>, 8> kTableCodes{{
        {900, '1'},
        {90, '2'},
        {990, '3'},
        {9, '4'},
        {99, '5'},
        {909, '6'},
        {999, '7'},
        {0, '9'},
    }};
    for (const auto& [index, digit] : kTableCodes) {
        if (indexOf(level) == index)
            return u"^"_s + QLatin1Char(digit);
    }
    return u"^c"_s + levelCode(level);
}

struct Item {
    enum class Kind { Letter, Blank, Kept } kind;
    qsizetype byte;
    int start;  // in the text
    int length; // in the text
    int bytes;
};

// What the gradient keeps of the name, in order: its characters and its icons.
std::vector<Item> gradientItems(const EncodedName& name) {
    std::vector<Item> items;
    const std::vector<CaretCode>& codes = name.codes();
    std::size_t next = 0;
    for (qsizetype i = 0; i < name.size();) {
        if (next >= codes.size() || codes[next].byte != i) {
            const unsigned char byte = name.byteAt(i);
            const bool blank = byte <= ' ' || byte == 0xA0;
            items.push_back({blank ? Item::Kind::Blank : Item::Kind::Letter, i, name.sourceStart(i),
                             name.sourceLength(i, i + 1), 1});
            ++i;
            continue;
        }
        // A chain of "^n" codes right before an icon stays whole, with the
        // icon: every link adds to the count.
        std::size_t last = next;
        while (codes[last].kind == CodeKind::Repeat && last + 1 < codes.size() &&
               codes[last + 1].byte == codes[last].byte + codes[last].length)
            ++last;
        const CaretCode& end = codes[last];
        const qsizetype after = end.byte + end.length;
        if (end.kind == CodeKind::Icon) {
            items.push_back({Item::Kind::Kept, i, name.sourceStart(i), name.sourceLength(i, after),
                             int(after - i)});
        }
        // Without an icon at its end, the chain (and the codes after it)
        // go: only colours follow, which the gradient replaces.
        next = last + 1;
        i = after;
    }
    return items;
}

} // namespace

QString levelCode(Level3 level) {
    return QString::number(level.r) + QString::number(level.g) + QString::number(level.b);
}

std::optional<Level3> parseLevel(QStringView text) {
    if (text.size() != 3)
        return std::nullopt;
    std::array<int, 3> digits{};
    for (qsizetype i = 0; i < 3; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digits[std::size_t(i)] = c - u'0';
    }
    return Level3{digits[0], digits[1], digits[2]};
}

Rgb levelColour(Level3 level) {
    const auto channel = [](int digit) { return float(double(digit) * 0.11111111); };
    return {channel(level.r), channel(level.g), channel(level.b)};
}

std::vector<Level3> gradientLevels(int letters, Level3 from, std::optional<Level3> via, Level3 to) {
    if (letters <= 0)
        return {};
    if (letters == 1)
        return {from};
    const Lab start = labOf(from);
    const Lab end = labOf(to);
    const Lab middle = via ? labOf(*via) : Lab{};
    std::vector<Level3> levels;
    levels.reserve(std::size_t(letters));
    for (int i = 0; i < letters; ++i) {
        const double t = double(i) / double(letters - 1);
        Lab target;
        if (!via)
            target = lerp(start, end, t);
        else if (t <= 0.5)
            target = lerp(start, middle, t / 0.5);
        else
            target = lerp(middle, end, (t - 0.5) / 0.5);
        levels.push_back(customColours().nearest(
            target, levels.empty() ? std::nullopt : std::optional(levels.back())));
    }
    levels.front() = from;
    levels.back() = to;
    return levels;
}

QString applyGradient(const EncodedName& name, Level3 from, std::optional<Level3> via, Level3 to,
                      qsizetype* bytes) {
    const std::vector<Item> items = gradientItems(name);
    const auto letters = std::count_if(items.begin(), items.end(), [](const Item& item) {
        return item.kind == Item::Kind::Letter;
    });
    const std::vector<Level3> levels = gradientLevels(int(letters), from, via, to);

    QString result;
    result.reserve(name.text().size() * 3);
    std::optional<Level3> current;
    bool afterCaret = false;
    std::size_t letter = 0;
    // The codes added are ASCII, a byte per character; what is kept takes
    // the bytes it took in the name.
    qsizetype codeCharacters = 0;
    qsizetype keptBytes = 0;
    for (const Item& item : items) {
        if (item.kind == Item::Kind::Letter) {
            const Level3 level = levels[letter++];
            const char byte = name.at(item.byte);
            const bool joinsCaret = afterCaret && codeShapeAfterCaret(byte).kind != CodeKind::None;
            if (current != level || joinsCaret) {
                const qsizetype before = result.size();
                result += shortestCode(level);
                codeCharacters += result.size() - before;
                current = level;
            }
            afterCaret = byte == '^';
        } else {
            afterCaret = false;
        }
        const QStringView text = QStringView(name.text()).sliced(item.start, item.length);
        // Half a surrogate pair is no character: once the codes around it
        // go, two halves could meet and pair up, and the name would change
        // again the next time. The replacement character takes its place;
        // the game gets "?" for either.
        if (text.size() == 1 && text.front().isSurrogate())
            result += QChar::ReplacementCharacter;
        else
            result += text;
        keptBytes += item.bytes;
    }
    if (bytes)
        *bytes = codeCharacters + keptBytes;
    return result;
}

QString applyGradient(const QString& name, Level3 from, std::optional<Level3> via, Level3 to) {
    return applyGradient(EncodedName(name), from, via, to);
}

} // namespace hueloom::game_text
