// The code tables behind the main window's buttons and the bind line.

#include "main_window/bind_line.h"
#include "main_window/name_codes.h"

#include <QTest>

#include <stdexcept>

using namespace hueloom::main_window;
using namespace Qt::StringLiterals;

class tst_NameRules : public QObject {
    Q_OBJECT
private slots:
    void colourMembersAppendTheirCodes_data();
    void colourMembersAppendTheirCodes();
    void iconMembersAppendTheirCodes_data();
    void iconMembersAppendTheirCodes();
    void membersOutsideAGroupAreRefused();
    void bindLineKeepsEveryCharacter_data();
    void bindLineKeepsEveryCharacter();
};

void tst_NameRules::colourMembersAppendTheirCodes_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    // Member 9 stands where 6 would be and appends "^6".
    const int indices[] = {0, 1, 2, 3, 4, 5, 9, 7, 8};
    for (int position = 0; position < 9; ++position) {
        QTest::addRow("member %d", indices[position])
            << indices[position] << QStringLiteral("^%1").arg(position);
    }
}

void tst_NameRules::colourMembersAppendTheirCodes() {
    QFETCH(int, index);
    QFETCH(QString, code);
    QCOMPARE(colourCode(std::int16_t(index)), code);
}

void tst_NameRules::iconMembersAppendTheirCodes_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    for (int index = 0; index < 8; ++index)
        QTest::addRow("member %d", index) << index << QStringLiteral("^Iw0%1").arg(index + 1);
    QTest::addRow("last member wraps to 0") << 8 << QStringLiteral("^Iw00");
}

void tst_NameRules::iconMembersAppendTheirCodes() {
    QFETCH(int, index);
    QFETCH(QString, code);
    QCOMPARE(iconCode(std::int16_t(index)), code);
}

void tst_NameRules::membersOutsideAGroupAreRefused() {
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, colourCode(6));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, colourCode(10));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, iconCode(9));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, iconCode(-1));
}

void tst_NameRules::bindLineKeepsEveryCharacter_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::newRow("colour code") << u"n"_s << u"^1Hi"_s << u"bind n \"seta ui_name '^1Hi'\""_s;
    QTest::newRow("empty key") << u""_s << u"x"_s << u"bind  \"seta ui_name 'x'\""_s;
    QTest::newRow("apostrophe") << u"n"_s << u"it's"_s << u"bind n \"seta ui_name 'it's'\""_s;
    QTest::newRow("empty name") << u"n"_s << u""_s << u"bind n \"seta ui_name ''\""_s;
    QTest::newRow("blanks kept") << u" F5 "_s << u"  a "_s
                                 << u"bind  F5  \"seta ui_name '  a '\""_s;
    QTest::newRow("double quote") << u"k"_s << u"a\"b"_s << u"bind k \"seta ui_name 'a\"b'\""_s;
}

void tst_NameRules::bindLineKeepsEveryCharacter() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, line);
    QCOMPARE(bindLine(key, name), line);
}

QTEST_APPLESS_MAIN(tst_NameRules)
#include "tst_name_rules.moc"
