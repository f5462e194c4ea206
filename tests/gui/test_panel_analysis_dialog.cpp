// The panel analysis dialog over a window: the cards of the current character with their texts,
// the result of a tap on a card and of one outside, and the cards scaled down, never up.
#include <QLabel>
#include <QtTest>

#include <cmath>

#include "components/panel_analysis_dialog.h"
#include "gui/overlay_host.h"
#include "gui/theme.h"
#include "support/state_reset.h"
#include "utils/logging.h"
#include "utils/translator.h"

class TestPanelAnalysisDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window_;
    OverlayHost* host_ = nullptr;
    QStringList results_;  // one entry per closed dialog

    void makeWindow(int width, int height = 1000) {
        window_ = std::make_unique<QWidget>();
        host_ = new OverlayHost(window_.get());
        window_->resize(width, height);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    QWidget* open(const char* character) {
        switches().currentcharacter = character;
        QWidget* dialog =
            showPanelAnalysis(window_.get(), [this](const QString& r) { results_ << r; });
        QTest::qWait(0);
        return dialog;
    }
    QList<AnalysisCardView*> cards(QWidget* dialog) const {
        QList<AnalysisCardView*> out = dialog->findChildren<AnalysisCardView*>();
        std::sort(out.begin(), out.end(),
                  [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
        return out;
    }

  private slots:
    void initTestCase() {
        QVERIFY(Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs")));
        Translator::instance().setLocale("en");
        ThemeController::instance().applyFallback();
        logger().setSink([](std::string_view) {});
    }
    void cleanupTestCase() { logger().setSink({}); }
    void init() {
        resetProgramState();
        results_.clear();
    }
    void cleanup() { window_.reset(); }

    // The title, then one card per card of the model, named for their target or the notice.
    void cards_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Tartaglia") << "10000033"
                                   << QStringList{"Analysis Target:Havoc: Obliteration Melee DMG",
                                                  "Analysis Target:Raging Tide Normal Attack DMG"};
        QTest::newRow("Zhongli") << "10000030"
                                 << QStringList{
                                        "There is no panel analysis for the current character"};
        QTest::newRow("unknown") << "10000999" << QStringList{};
    }
    void cards() {
        QFETCH(QString, character);
        QFETCH(QStringList, names);
        makeWindow(1600);
        QWidget* dialog = open(character.toUtf8().constData());
        QVERIFY(dialog);
        QCOMPARE(host_->top(), dialog);
        auto* title = dialog->findChild<QLabel*>(QStringLiteral("overlayDialogTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QString("Panel Analysis"));
        QStringList shown;
        for (AnalysisCardView* card : cards(dialog)) shown << card->accessibleName();
        QCOMPARE(shown, names);
    }

    // A tap on a card closes with "user1", a tap on the dimmed window outside with nothing.
    void closing() {
        makeWindow(1600);
        QWidget* dialog = open("10000052");
        QTest::mouseClick(cards(dialog).at(0), Qt::LeftButton);
        QTest::qWait(0);
        QCOMPARE(host_->count(), 0);
        QCOMPARE(results_, QStringList{"user1"});

        dialog = open("10000052");
        QWidget* scrim = dialog->parentWidget();
        QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::qWait(0);
        QCOMPARE(host_->count(), 0);
        QCOMPARE(results_, (QStringList{"user1", ""}));
    }

    // Each card's content area is drawn at its own size while the dialog has room for it and
    // scaled down as a whole when it has not; the card stays inside the dialog.
    void scaling_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("full");
        QTest::newRow("1600, 560 wide") << 1600 << "10000052" << true;
        QTest::newRow("900, 560 wide") << 900 << "10000052" << true;
        QTest::newRow("900, Tartaglia") << 900 << "10000033" << true;
        QTest::newRow("440, 560 wide") << 440 << "10000052" << false;
        QTest::newRow("440, notice") << 440 << "diy" << true;
    }
    void scaling() {
        QFETCH(int, width);
        QFETCH(QString, character);
        QFETCH(bool, full);
        makeWindow(width);
        QWidget* dialog = open(character.toUtf8().constData());
        const QRect inDialog = dialog->rect();
        for (AnalysisCardView* card : cards(dialog)) {
            const double s = card->scale();
            QVERIFY(s <= 1.0);
            QCOMPARE(s == 1.0, full);
            const QMargins m = card->contentsMargins();
            const int natural = card->sizeHint().height() - m.top() - m.bottom();
            QCOMPARE(card->height(), int(std::ceil(natural * s)) + m.top() + m.bottom());
            const QRect placed(card->mapTo(dialog, QPoint(0, 0)), card->size());
            QVERIFY(inDialog.contains(QRect(placed.topLeft(), QSize(placed.width(), 1))));
        }
    }
};

QTEST_MAIN(TestPanelAnalysisDialog)
#include "test_panel_analysis_dialog.moc"
