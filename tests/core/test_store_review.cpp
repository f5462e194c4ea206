// The store review prompt: shown at most once in 365 days, after the delay, only where the
// platform offers one; the date of the last prompt is kept under "last_review_date".
#include <QTemporaryDir>
#include <QtTest>

#include "support/settings_file.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/store_review.h"

namespace {
constexpr qint64 kDay = 24 * 60 * 60;

class FakePrompt : public StoreReviewPrompt {
  public:
    FakePrompt(bool available, int* shown, int* listings = nullptr, bool listing = true)
        : available_(available), shown_(shown), listings_(listings), listing_(listing) {}
    bool isAvailable() override { return available_; }
    void requestReview(std::function<void()> done) override {
        ++*shown_;
        done();
    }
    bool openStoreListing() override {
        if (listings_ && listing_) ++*listings_;
        return listing_;
    }

  private:
    bool available_;
    int* shown_;
    int* listings_;
    bool listing_;
};
}  // namespace

class TestStoreReview : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int shown_ = 0;

    void usePrompt(bool available) {
        installStoreReviewPrompt(std::make_unique<FakePrompt>(available, &shown_));
    }
    std::optional<QString> stored() const {
        return preferences().text(QStringLiteral("last_review_date"));
    }

  private slots:
    void initTestCase() {
        logger().setSink([](std::string_view) {});
        delays() = Delays::shortened();
    }
    void cleanupTestCase() {
        installStoreReviewPrompt({});
        logger().setSink({});
    }
    void init() {
        useEmptyPreferencesIn(dir_);
        shown_ = 0;
    }

    // Whole days, partial days dropped, more than 364.
    void dueAfterMoreThan364WholeDays_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<bool>("due");
        QTest::newRow("364 days") << 364 * kDay << false;
        QTest::newRow("365 days less a second") << 365 * kDay - 1 << false;
        QTest::newRow("365 days") << 365 * kDay << true;
        QTest::newRow("two years") << 730 * kDay << true;
        QTest::newRow("in the future") << -400 * kDay << false;
    }
    void dueAfterMoreThan364WholeDays() {
        QFETCH(qint64, secondsAgo);
        const QDateTime now(QDate(2024, 3, 1), QTime(12, 0));
        QTEST(reviewDue(now.addSecs(-secondsAgo), now), "due");
    }

    void promptByStoredDate_data() {
        QTest::addColumn<qint64>("secondsAgo");  // -1: nothing stored
        QTest::addColumn<bool>("available");
        QTest::addColumn<int>("shown");
        QTest::newRow("first use") << qint64(-1) << true << 1;
        QTest::newRow("364 days ago") << 364 * kDay + 60 << true << 0;
        QTest::newRow("365 days ago") << 365 * kDay + 60 << true << 1;
        QTest::newRow("no prompt on this platform") << qint64(-1) << false << 0;
    }
    void promptByStoredDate() {
        QFETCH(qint64, secondsAgo);
        QFETCH(bool, available);
        QFETCH(int, shown);
        usePrompt(available);
        const QDateTime start = QDateTime::currentDateTime();
        if (secondsAgo >= 0)
            preferences().setText(QStringLiteral("last_review_date"),
                                  start.addSecs(-secondsAgo).toString(Qt::ISODateWithMs));
        const std::optional<QString> before = stored();

        inappreview();
        QTest::qWait(delays().reviewPromptMs / 2);
        QCOMPARE(shown_, 0);  // the prompt waits first
        QTest::qWait(delays().reviewPromptMs * 2);
        QCOMPARE(shown_, shown);
        if (shown) {
            // The time of the prompt, in the form that is read back.
            const QDateTime at =
                QDateTime::fromString(stored().value_or(QString()), Qt::ISODateWithMs);
            QVERIFY(at.isValid());
            QVERIFY(at >= start.addSecs(-1) && at <= QDateTime::currentDateTime());
        } else {
            QCOMPARE(stored(), before);
        }
    }

    // The support page's logo: the prompt where there is one, else the store listing; either
    // way the caller hears once that it has been handled, and whether there was anything to ask
    // for. No date is stored.
    void reviewOrListing_data() {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("listing");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("listings");
        QTest::addColumn<bool>("asked");
        QTest::newRow("prompt") << true << true << 1 << 0 << true;
        QTest::newRow("prompt, no listing") << true << false << 1 << 0 << true;
        QTest::newRow("no prompt") << false << true << 0 << 1 << true;
        QTest::newRow("neither") << false << false << 0 << 0 << false;
    }
    void reviewOrListing() {
        QFETCH(bool, available);
        QFETCH(bool, listing);
        int listings = 0, done = 0;
        installStoreReviewPrompt(
            std::make_unique<FakePrompt>(available, &shown_, &listings, listing));
        QTEST(reviewOrOpenListing([&done] { ++done; }), "asked");
        QTEST(shown_, "shown");
        QTEST(listings, "listings");
        QCOMPARE(done, 1);
        QVERIFY(!stored());
    }

    // Right after a prompt, the next run finds the stored date too recent.
    void aSecondRunFindsTheNewDate() {
        usePrompt(true);
        inappreview();
        QTRY_COMPARE(shown_, 1);
        inappreview();
        QTest::qWait(delays().reviewPromptMs * 3);
        QCOMPARE(shown_, 1);
    }
};

QTEST_GUILESS_MAIN(TestStoreReview)
#include "test_store_review.moc"
