// The code tables behind the main window's buttons.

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

QTEST_APPLESS_MAIN(tst_NameRules)
#include "tst_name_rules.moc"
