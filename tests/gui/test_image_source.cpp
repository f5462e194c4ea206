// Image sources: shipped pictures, pictures from the image host of the data source (served by
// the local fake server), the transparent image, the placeholder of a missing shipped picture,
// and how a picture fits its box.
#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "calculator/global_state.h"
#include "gui/image_source.h"
#include "gui/image_view.h"
#include "support/fake_http_server.h"
#include "support/painted_contrast.h"
#include "support/settings_file.h"
#include "utils/delays.h"

// Tests how a picture path plus ImageOptions becomes an ImageSource and how an ImageView wraps it.
// getImageSource picks a Kind from the path and the remote flag, and for relative remote paths the
// address prefix comes from the image host of the current data source (the cn-mode flag in
// GlobalState). getImageComponent builds an ImageView on the same source; the view loads
// asynchronously and emits settled when done. init resets cn mode and both hosts before every
// test, so a test that changes them does not leak into the next. Remote cases point the
// international host at a FakeHttpServer; the last groups check placeholder painting, initials and
// the fitImage geometry.
Q_DECLARE_METATYPE(ImageSource::Kind)
Q_DECLARE_METATYPE(ImageView::State)
Q_DECLARE_METATYPE(ImageSource::Outcome)
Q_DECLARE_METATYPE(ImageFit)

namespace {
// Encodes a solid-colour ARGB32 image of the given size as PNG bytes in memory. It makes both the
// shipped file on disk and the fake server's reply bodies. A single-colour picture compresses
// well, so even 4100 × 4100 gives a small body.
QByteArray png(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Waits until the view's load has ended.
bool settle(ImageView* view) {
    // Returns at once when the view is not loading, because a settled signal sent before the spy
    // exists would never be caught. Otherwise it waits up to 3000 ms and returns false on timeout,
    // which the callers' QVERIFY turns into a failure.
    if (view->state() != ImageView::State::loading) return true;
    QSignalSpy spy(view, &ImageView::settled);
    return spy.wait(3000);
}

// Calls load with nullptr as its first argument and a callback that copies the result. It then
// polls 300 times at 10 ms, about 3 s, running the event loop so an asynchronous callback can
// fire. If the callback never comes, a default Result is returned and the caller's comparison
// fails instead of hanging.
ImageSource::Result loadOnce(const ImageSource& source) {
    ImageSource::Result out;
    bool done = false;
    source.load(nullptr, [&](const ImageSource::Result& r) {
        out = r;
        done = true;
    });
    for (int i = 0; i < 300 && !done; ++i) QTest::qWait(10);
    return out;
}
}  // namespace

// dir_ lives for the whole test run and holds both the settings file and the asset folder, so
// every test function sees the same shipped picture.
class TestImageSource : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Rewrites vexmora.ini with the two host keys. An empty string leaves that data source without
    // a host, which noImageHostSendsNothing relies on. Remote tests pass an empty China host
    // because init has turned cn mode off.
    void useImageHosts(const QString& china, const QString& international) {
        useSettingsFile(
            dir_.filePath(QStringLiteral("vexmora.ini")),
            {{"hosts/image_host_china", china}, {"hosts/image_host_international", international}});
    }

  private slots:
    // Runs once: it shortens delays and writes a 4 × 2 blue PNG as images/shipped.png. It then
    // makes dir_ the asset folder, so asset paths such as "images/shipped.png" resolve inside it.
    void initTestCase() {
        delays() = Delays::shortened();
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("images")));
        QFile f(dir_.filePath(QStringLiteral("images/shipped.png")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(png({4, 2}, Qt::blue));
        f.close();
        setImageAssetFolder(dir_.path());
    }
    // Runs before every test function and every data row, restoring the international data source
    // and the two example hosts.
    void init() {
        GlobalState::instance().setCnMode(false);
        useImageHosts(QStringLiteral("https://cn.example/img/"),
                      QStringLiteral("https://intl.example/img/"));
    }

    void sources_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<bool>("cnMode");
        QTest::addColumn<ImageSource::Kind>("kind");
        QTest::addColumn<QString>("where");  // asset path or address
        using K = ImageSource::Kind;
        QTest::newRow("empty path") << "" << false << false << K::transparent << "";
        QTest::newRow("empty remote path") << "" << true << true << K::transparent << "";
        QTest::newRow("shipped") << "images/diy.png" << false << false << K::asset
                                 << "images/diy.png";
        QTest::newRow("https kept") << "https://pics.example/a.png" << true << false << K::network
                                    << "https://pics.example/a.png";
        QTest::newRow("http kept, China") << "http://pics.example/a.png" << true << true
                                          << K::network << "http://pics.example/a.png";
        QTest::newRow("relative, international")
            << "UI/a.png" << true << false << K::network << "https://intl.example/img/UI/a.png";
        QTest::newRow("relative, China")
            << "UI/a.png" << true << true << K::network << "https://cn.example/img/UI/a.png";
    }
    void sources() {
        QFETCH(QString, path);
        QFETCH(bool, remote);
        QFETCH(bool, cnMode);
        QFETCH(ImageSource::Kind, kind);
        QFETCH(QString, where);
        GlobalState::instance().setCnMode(cnMode);
        ImageOptions options;
        options.remote = remote;
        const ImageSource source = getImageSource(path, options);
        QCOMPARE(source.kind(), kind);
        // The where column is compared against the URL for network sources and against the asset
        // path for the other kinds.
        QCOMPARE(kind == ImageSource::Kind::network ? source.url().toString() : source.assetPath(),
                 where);
        // The view wraps the same source.
        std::unique_ptr<ImageView> view(getImageComponent(path, options));
        QCOMPARE(view->source().kind(), kind);
    }

    // init left cn mode off, so before resolves to the international host. It still does so after
    // the switch, which shows the address is fixed when a source is created and is not re-read
    // later.
    void switchingTheDataSourceAffectsLaterPictures() {
        ImageOptions remote;
        remote.remote = true;
        const ImageSource before = getImageSource(QStringLiteral("UI/a.png"), remote);
        GlobalState::instance().setCnMode(true);
        const ImageSource after = getImageSource(QStringLiteral("UI/a.png"), remote);
        QCOMPARE(before.url().host(), QStringLiteral("intl.example"));
        QCOMPARE(after.url().host(), QStringLiteral("cn.example"));
        QCOMPARE(imageHostEndpoint(), QStringLiteral("https://cn.example/img/"));
    }

    // An empty path needs no loading: the view is transparent straight away, and its image is 1 ×
    // 1 with alpha 0. The unwrapped source reports the transparent outcome through its callback
    // too.
    void emptyPathIsTheTransparentImage() {
        std::unique_ptr<ImageView> view(getImageComponent(QString()));
        QCOMPARE(view->state(), ImageView::State::transparent);  // at once, nothing to load
        QCOMPARE(view->image().size(), QSize(1, 1));
        QCOMPARE(view->image().pixelColor(0, 0).alpha(), 0);
        const ImageSource::Result r = loadOnce(getImageSource(QString()));
        QCOMPARE(r.outcome, ImageSource::Outcome::transparent);
        QCOMPARE(r.image.pixelColor(0, 0).alpha(), 0);
    }

    void boxSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");  // 0: none given
        QTest::addColumn<QSize>("size");
        QTest::newRow("width alone: a square") << 64 << 0 << QSize(64, 64);
        QTest::newRow("width and height") << 64 << 32 << QSize(64, 32);
    }
    // Height 0 in the data means the option stays unset. adjustSize then applies the view's size
    // hint, which for width alone is a square, e.g. 64 gives 64 × 64.
    void boxSize() {
        QFETCH(int, width);
        QFETCH(int, height);
        ImageOptions options;
        options.width = width;
        if (height) options.height = height;
        std::unique_ptr<ImageView> view(
            getImageComponent(QStringLiteral("images/shipped.png"), options));
        view->adjustSize();
        QTEST(view->size(), "size");
    }

    // A missing shipped picture becomes the placeholder only when a hint is given. Without one it
    // is transparent, exactly like an empty path.
    void shippedPictures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<ImageView::State>("state");
        QTest::addColumn<ImageSource::Outcome>("outcome");  // of the unwrapped source
        using S = ImageView::State;
        using O = ImageSource::Outcome;
        QTest::newRow("present") << "images/shipped.png" << true << S::picture << O::picture;
        QTest::newRow("missing, with a hint")
            << "images/character/10000002.png" << true << S::placeholder << O::placeholder;
        QTest::newRow("missing, no hint")
            << "images/character/10000002.png" << false << S::transparent << O::transparent;
    }
    void shippedPictures() {
        QFETCH(QString, path);
        QFETCH(bool, hint);
        ImageOptions options;
        options.width = 40;
        if (hint) options.hint = ImageHint{QStringLiteral("Kamisato Ayaka"), ElementType::ice};
        std::unique_ptr<ImageView> view(getImageComponent(path, options));
        // Even a shipped file on local disk starts in the loading state, so the test must wait for
        // settled before reading the result.
        QCOMPARE(view->state(), ImageView::State::loading);
        QVERIFY(settle(view.get()));
        QTEST(view->state(), "state");
        if (view->state() == ImageView::State::picture) QCOMPARE(view->image().size(), QSize(4, 2));
        // The unwrapped source gives the same outcome.
        QTEST(loadOnce(getImageSource(path, options)).outcome, "outcome");
    }

    // The box is 40 wide, so (20, 4) lies near the top centre of the disc, above the initials,
    // while (1, 1) in the corner is outside the round shape.
    void placeholderIsADiscInTheElementsColour() {
        ImageOptions options;
        options.width = 40;
        options.hint = ImageHint{QStringLiteral("Kamisato Ayaka"), ElementType::ice};
        std::unique_ptr<ImageView> view(
            getImageComponent(QStringLiteral("images/missing.png"), options));
        QVERIFY(settle(view.get()));
        QCOMPARE(view->state(), ImageView::State::placeholder);
        const QImage shot = view->grab().toImage();
        // Inside the disc above the initials: the theme colour of cryo; the corner is outside.
        QCOMPARE(shot.pixelColor(20, 4),
                 QColor::fromRgba(themeByElement(ElementType::ice).primary));
        QVERIFY(shot.pixelColor(1, 1) !=
                QColor::fromRgba(themeByElement(ElementType::ice).primary));
        // Without an element the disc is neutral, whatever the name.
        QCOMPARE(placeholderTint(std::nullopt), placeholderTint(ElementType::diy));
        QVERIFY(placeholderTint(std::nullopt) != placeholderTint(ElementType::ice));
    }

    // The initials read on the disc (4.5:1) in every element's colour and the neutral one:
    // white where white reads, a dark shade of the disc's colour on the light ones.
    void placeholderInitialsRead_data() {
        QTest::addColumn<int>("element");  // -1 = none
        QTest::newRow("none") << -1;
        for (ElementType e : kElementTypes)
            QTest::newRow(info(e).name.data()) << int(e);
    }
    // Paints the placeholder on an 80 × 80 white canvas. measure then samples the disc's fill at
    // (40, 5) and the text inside the central rectangle 16,24 48×32, where the initials sit. The
    // fill must be exactly the tint for that element, and the contrast ratio at least
    // kTextContrast.
    void placeholderInitialsRead() {
        QFETCH(int, element);
        const std::optional<ElementType> e =
            element < 0 ? std::nullopt : std::optional<ElementType>(ElementType(element));
        QImage canvas(80, 80, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        {
            QPainter p(&canvas);
            p.setRenderHint(QPainter::Antialiasing);
            paintImagePlaceholder(p, QRectF(0, 0, 80, 80), ImageHint{QStringLiteral("Hu Tao"), e});
        }
        const painted::Contrast c = painted::measure(canvas, QPoint(40, 5), QRect(16, 24, 48, 32));
        QCOMPARE(c.fill, placeholderTint(e));
        QVERIFY2(c.ratio >= kTextContrast, qPrintable(c.describe()));
    }

    // Rows show the rules. Take the first letter of each significant word, uppercased, and stop
    // after two, so "Custom Character Two" gives "CC". CJK names give their first character. A
    // blank name gives an empty string. Small words like "of" and "an", quotes and dashes add no
    // letter.
    void initials_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << "Kamisato Ayaka"
                                   << "KA";
        QTest::newRow("one word") << "Ganyu"
                                  << "G";
        QTest::newRow("lower case") << "hu tao"
                                    << "HT";
        QTest::newRow("three words") << "Custom Character Two"
                                     << "CC";
        QTest::newRow("Chinese") << "甘雨"
                                 << "甘";
        QTest::newRow("Japanese") << "カスタム"
                                  << "カ";
        QTest::newRow("blank") << "  "
                               << "";
        // Only the words of the name give letters: no marks, no small words inside a title.
        QTest::newRow("small words") << "Echoes of an Offering"
                                     << "EO";
        QTest::newRow("quoted") << "\"The Catch\""
                                << "TC";
        QTest::newRow("marks only") << "\" - \""
                                    << "";
    }
    void initials() {
        QFETCH(QString, name);
        QTEST(placeholderInitials(name), "initials");
    }

    // The China host is empty, but cn mode is off, so the address is the server's base URL plus
    // "/img/" plus "UI/pic.png". The checks require the 3 × 2 red picture and exactly one GET to
    // that path.
    void remotePictureLoads() {
        FakeHttpServer server;
        server.setReply(QStringLiteral("/img/UI/pic.png"),
                        {200, png({3, 2}, Qt::red), {{"Content-Type", "image/png"}}});
        useImageHosts(QString(), server.baseUrl() + QStringLiteral("/img/"));
        ImageOptions options;
        options.remote = true;
        options.width = 30;
        std::unique_ptr<ImageView> view(getImageComponent(QStringLiteral("UI/pic.png"), options));
        QVERIFY(settle(view.get()));
        QCOMPARE(view->state(), ImageView::State::picture);
        QCOMPARE(view->image().size(), QSize(3, 2));
        QCOMPARE(view->image().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests()[0].method, QByteArray("GET"));
        QCOMPARE(server.requests()[0].path, QStringLiteral("/img/UI/pic.png"));
    }

    // Every row must end transparent. These include a 500 whose body is a valid PNG, which shows
    // status is checked before decoding, and a PNG over 4096 pixels a side.
    void remoteFailuresGiveTheTransparentImage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::newRow("404") << 404 << QByteArray("not found") << false;
        QTest::newRow("500 with a picture") << 500 << png({3, 2}, Qt::red) << false;
        QTest::newRow("not a picture") << 200 << QByteArray("<html>") << false;
        QTest::newRow("dropped") << 200 << QByteArray() << true;
        // A small reply that unpacks to more than 4096 × 4096 pixels is refused unread.
        QTest::newRow("4100 × 4100 picture") << 200 << png({4100, 4100}, Qt::red) << false;
    }
    void remoteFailuresGiveTheTransparentImage() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        FakeHttpServer server;
        // The reply carries no headers, and drop is its last field; when drop is set, the server
        // breaks the connection instead of answering.
        FakeHttpServer::Reply reply{status, body, {}, 0, drop};
        server.setReply(QStringLiteral("/img/pic.png"), reply);
        useImageHosts(QString(), server.baseUrl() + QStringLiteral("/img/"));
        ImageOptions options;
        options.remote = true;
        options.width = 30;
        // A hint does not matter here: the placeholder stands only for shipped pictures.
        options.hint = ImageHint{QStringLiteral("Ganyu"), ElementType::ice};
        std::unique_ptr<ImageView> view(getImageComponent(QStringLiteral("pic.png"), options));
        QVERIFY(settle(view.get()));
        QCOMPARE(view->state(), ImageView::State::transparent);
        QCOMPARE(view->image().pixelColor(0, 0).alpha(), 0);
        // At least one request is required, not exactly one, because a dropped connection may be
        // retried.
        QVERIFY(!server.requests().isEmpty());  // the network layer may retry a dropped one
    }

    // With both hosts empty, a relative remote path has no address to go to. The view still
    // settles, to transparent, and no request is made.
    void noImageHostSendsNothing() {
        FakeHttpServer server;
        useImageHosts(QString(), QString());
        ImageOptions options;
        options.remote = true;
        std::unique_ptr<ImageView> view(getImageComponent(QStringLiteral("UI/pic.png"), options));
        QVERIFY(settle(view.get()));
        QCOMPARE(view->state(), ImageView::State::transparent);
        QVERIFY(server.requests().isEmpty());
    }

    // Every case fits into a 50 × 50 box. With cover, a 200 × 100 picture scales by max(50/200,
    // 50/100) = 0.5 to 100 × 50, so the middle 100 × 100 of the picture fills the box (source x
    // 50). With contain, the scale is min = 0.25, giving 50 × 25 centred at y (50 − 25) / 2 =
    // 12.5.
    void fit_data() {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<ImageFit>("fit");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRectF>("source");
        QTest::addColumn<QRectF>("destination");
        const QRectF wide(0, 0, 200, 100);  // the whole picture
        const int centre = Qt::AlignCenter;
        QTest::newRow("cover cuts the sides") << QSize(200, 100) << ImageFit::cover << centre
                                              << QRectF(50, 0, 100, 100) << QRectF(0, 0, 50, 50);
        QTest::newRow("cover from the left")
            << QSize(200, 100) << ImageFit::cover << int(Qt::AlignLeft | Qt::AlignTop)
            << QRectF(0, 0, 100, 100) << QRectF(0, 0, 50, 50);
        QTest::newRow("contain leaves bands")
            << QSize(200, 100) << ImageFit::contain << centre << wide << QRectF(0, 12.5, 50, 25);
        QTest::newRow("fill stretches")
            << QSize(200, 100) << ImageFit::fill << centre << wide << QRectF(0, 0, 50, 50);
        QTest::newRow("fitHeight on a wide picture")
            << QSize(200, 100) << ImageFit::fitHeight << centre << QRectF(50, 0, 100, 100)
            << QRectF(0, 0, 50, 50);
        QTest::newRow("fitWidth on a wide picture")
            << QSize(200, 100) << ImageFit::fitWidth << centre << wide << QRectF(0, 12.5, 50, 25);
        // none keeps 20 × 10 and centres it at ((50 − 20) / 2, (50 − 10) / 2) = (15, 20).
        // scaleDown does the same for a picture smaller than the box, and behaves like contain for
        // a larger one.
        QTest::newRow("none keeps the size") << QSize(20, 10) << ImageFit::none << centre
                                             << QRectF(0, 0, 20, 10) << QRectF(15, 20, 20, 10);
        QTest::newRow("scaleDown never enlarges") << QSize(20, 10) << ImageFit::scaleDown << centre
                                                  << QRectF(0, 0, 20, 10) << QRectF(15, 20, 20, 10);
        QTest::newRow("scaleDown shrinks")
            << QSize(200, 100) << ImageFit::scaleDown << centre << wide << QRectF(0, 12.5, 50, 25);
    }
    // fitImage returns the rectangle to read, in picture pixels, and the rectangle to paint, in
    // box coordinates. Alignment only moves the crop or the bands.
    void fit() {
        QFETCH(QSize, image);
        QFETCH(ImageFit, fit);
        QFETCH(int, alignment);
        const FittedImage f = fitImage(image, QSizeF(50, 50), fit, Qt::Alignment(alignment));
        QTEST(f.source, "source");
        QTEST(f.destination, "destination");
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file rather than
// in a header.
QTEST_MAIN(TestImageSource)
#include "test_image_source.moc"
