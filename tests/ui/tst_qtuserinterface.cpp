// The workbench's message boxes: caption, icon and buttons of each, and the answer of the
// warning question.
#include "ui/dialogs/QtUserInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace bytrelle;

// Lets QVariant hold the icon enum, which the icon column of boxes_data and its QFETCH depend on.
// It has to stand before their first use.
Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

// Holds copies of the box's properties, so they can be compared after the box has closed.
struct SeenBox {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
};

// Records the next message box and presses its button `press`.
void AnswerNext(SeenBox* seen, QMessageBox::StandardButton press) {
    // Must be called before the box opens: the call that shows it blocks, and this timer then
    // fires inside the box's own event loop. `seen` has to outlive the callback.
    QTimer::singleShot(20, [seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The cast gives null when no modal widget is up yet or when it is not a message box, so
        // the timer is armed again for another 20 ms.
        if (box == nullptr) {
            AnswerNext(seen, press);
            return;
        }
        *seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                 box->windowModality() == Qt::ApplicationModal};
        // Clicked last, since it ends the box. `press` must be one of the box's buttons, because
        // button() returns null for others.
        box->button(press)->click();
    });
}

} // namespace

class QtUserInterfaceTest : public QObject {
    Q_OBJECT

private slots:
    // `kind` picks the method that boxes() calls. The buttons travel as a plain int, so that
    // column needs no metatype of its own.
    void boxes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<int>("buttons");
        QTest::newRow("information") << 0 << "Information" << QMessageBox::Information << int(QMessageBox::Ok);
        QTest::newRow("error") << 1 << "Error" << QMessageBox::Critical << int(QMessageBox::Ok);
        QTest::newRow("plain-message") << 2 << QApplication::applicationName() << QMessageBox::NoIcon << int(QMessageBox::Ok);
    }

    void boxes() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(int, buttons);
        QtUserInterface ui;
        SeenBox seen;
        // Armed first, because the Show call below returns only after the box is answered.
        AnswerNext(&seen, QMessageBox::Ok);
        if (kind == 0)
            ui.ShowInformation("Said.");
        else if (kind == 1)
            ui.ShowError("Said.");
        else
            ui.ShowMessage("Said.");
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.text, QString("Said."));
        QCOMPARE(seen.icon, icon);
        QCOMPARE(int(seen.buttons), buttons);
        QVERIFY(seen.modal);
    }

    void warningAnswersYesOrNo() {
        QtUserInterface ui;
        // Both answers are tried, so a result that ignored the button would fail one pass: Yes
        // must give true, No false.
        for (const auto press : {QMessageBox::Yes, QMessageBox::No}) {
            // A fresh record for each pass keeps the previous box's values from satisfying the
            // checks.
            SeenBox seen;
            AnswerNext(&seen, press);
            QCOMPARE(ui.ConfirmWarning("Sure?"), press == QMessageBox::Yes);
            QCOMPARE(seen.caption, QString("Warning"));
            QCOMPARE(seen.icon, QMessageBox::Question);
            QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        }
    }

    void saveQuestionAnswersTheButtonPressed() {
        QtUserInterface ui;
        // Pairs each button with the choice it must return, so Discard and Cancel cannot be
        // confused.
        const std::pair<QMessageBox::StandardButton, SaveChoice> answers[] = {
            {QMessageBox::Save, SaveChoice::Save},
            {QMessageBox::Discard, SaveChoice::Discard},
            {QMessageBox::Cancel, SaveChoice::Cancel}};
        for (const auto& [press, choice] : answers) {
            SeenBox seen;
            AnswerNext(&seen, press);
            QCOMPARE(ui.AskToSave("Save?"), choice);
            QCOMPARE(seen.caption, QApplication::applicationName());
            QCOMPARE(seen.icon, QMessageBox::Warning);
            QCOMPARE(seen.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            QVERIFY(seen.modal);
        }
    }
};

QTEST_MAIN(QtUserInterfaceTest)
#include "tst_qtuserinterface.moc"
