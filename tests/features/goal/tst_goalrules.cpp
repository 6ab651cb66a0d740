// The goal dialog's rules: what an answer sets and the texts it shows.
#include "features/goal/GoalDialogModel.h"
#include "i18n/LocaleProvider.h"
#include "storage/PreferenceStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Checks the goal dialog's rules as plain functions, without a window: typed text goes through
// parseAmount() and decide() to an outcome with an amount, and a stored goal goes through
// goalText() to the text shown.
class TestGoalRules : public QObject {
    Q_OBJECT
private slots:
    void goalAnswer_data();
    void goalAnswer();
    void goalText_data();
    void goalText();
};

void TestGoalRules::goalAnswer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("amount");
    using O = GoalDialogModel::Outcome;
    // Text that gives no number leaves the goal alone, while a negative number removes it. Zero is
    // a goal of its own and must not count as either.
    QTest::newRow("empty keeps") << "" << int(O::Keep) << 0.0;
    QTest::newRow("letters keep") << "abc" << int(O::Keep) << 0.0;
    QTest::newRow("negative clears") << "-5" << int(O::Clear) << 0.0;
    QTest::newRow("clear marker") << "-1" << int(O::Clear) << 0.0;
    QTest::newRow("zero sets") << "0" << int(O::Set) << 0.0;
    // The blanks around the number are ignored.
    QTest::newRow("decimals set") << " 250.5 " << int(O::Set) << 250.5;
}

void TestGoalRules::goalAnswer()
{
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QFETCH(double, amount);
    const auto decision = GoalDialogModel::decide(GoalDialogModel::parseAmount(text));
    QCOMPARE(int(decision.outcome), outcome);
    QCOMPARE(decision.amount, amount);
}

void TestGoalRules::goalText_data()
{
    QTest::addColumn<QVariant>("goal");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QVariant() << "";
    QTest::newRow("rounds up") << QVariant(300.6) << "301";
    // Tells the rounding apart from half-to-even, which would give 250.
    QTest::newRow("half away from zero") << QVariant(250.5) << "251";
    QTest::newRow("zero") << QVariant(0.0) << "0";
}

void TestGoalRules::goalText()
{
    QFETCH(QVariant, goal);
    QFETCH(QString, text);
    const std::optional<double> value =
        goal.isValid() ? std::optional(goal.toDouble()) : std::nullopt;
    QCOMPARE(GoalDialogModel::goalText(value), text);
}

QTEST_MAIN(TestGoalRules)
#include "tst_goalrules.moc"
