// Text in a colour on a light surface: the contrast of two colours, and the darker shade of the
// same hue that text takes where its colour is too light to be read.
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "panels/text_ink.h"

namespace {
// Hue in degrees of an opaque colour; -1 for a grey, which has none.
double hue(Rgb c) {
    const double r = ((c >> 16) & 0xFF) / 255.0;
    const double g = ((c >> 8) & 0xFF) / 255.0;
    const double b = (c & 0xFF) / 255.0;
    const double hi = std::max({r, g, b});
    const double lo = std::min({r, g, b});
    const double d = hi - lo;
    if (d == 0) return -1;
    double h = hi == r   ? std::fmod((g - b) / d + 6, 6)
               : hi == g ? (b - r) / d + 2
                         : (r - g) / d + 4;
    return h * 60;
}

double hueGap(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 360 - d);
}

QString hex(Rgb c) {
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

constexpr Rgb kWhite = 0xFFFFFFFF;
constexpr Rgb kBlack = 0xFF000000;

const char* const kSwatches[] = {"red",        "pink",      "purple", "deepPurple", "indigo",
                                 "blue",       "lightBlue", "cyan",   "teal",       "green",
                                 "lightGreen", "lime",      "yellow", "amber",      "orange",
                                 "deepOrange", "brown",     "grey",   "blueGrey"};
const char* const kShades[] = {"50",  "100", "200", "300",  "400",  "500",  "600",
                               "700", "800", "900", "A100", "A200", "A400", "A700"};
}  // namespace

Q_DECLARE_METATYPE(Rgb)

class TestTextInk : public QObject {
    Q_OBJECT
  private slots:
    // The contrast ratio of two colours by their relative luminance, as the accessibility
    // guidelines define it.
    void contrast_data() {
        QTest::addColumn<Rgb>("a");
        QTest::addColumn<Rgb>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << kBlack << kWhite << 21.0;
        QTest::newRow("white on black") << kWhite << kBlack << 21.0;
        QTest::newRow("the same colour") << Rgb(0xFF4CAF50) << Rgb(0xFF4CAF50) << 1.0;
        // The greys either side of 4.5:1 on white.
        QTest::newRow("#767676") << Rgb(0xFF767676) << kWhite << 4.54;
        QTest::newRow("#777777") << Rgb(0xFF777777) << kWhite << 4.48;
        QTest::newRow("pure red") << Rgb(0xFFFF0000) << kWhite << 4.00;
        QTest::newRow("alpha is not colour") << Rgb(0x00000000) << Rgb(0x80FFFFFF) << 21.0;
    }
    void contrast() {
        QFETCH(Rgb, a);
        QFETCH(Rgb, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.005,
                 qPrintable(QString::number(contrastRatio(a, b))));
    }

    void panelCardsOverTheirColumns() {
        // White at alpha 204 over the column's colour: four fifths white.
        QCOMPARE(over(kPanelCardWhite, mc::yellow50), Rgb(0xFFFFFFFA));
        QCOMPARE(over(kPanelCardWhite, mc::red50), Rgb(0xFFFFFBFC));
        QCOMPARE(over(0x00123456, kWhite), kWhite);
        QCOMPARE(over(0xFF123456, kWhite), Rgb(0xFF123456));
    }

    // Every colour of the palette, as text on the light faces of the panels: the ink reaches
    // 4.5:1 there; a colour that already does is kept, any other keeps its hue and is made only
    // as dark as it must be.
    void inkReadsOnLightSurfaces_data() {
        QTest::addColumn<Rgb>("surface");
        QTest::newRow("white") << kWhite;
        QTest::newRow("statistics card") << kStatisticsCardSurface;
        QTest::newRow("skill damage card") << kSkillCardSurface;
        QTest::newRow("light blue 100") << paletteColor("lightBlue", "100");
        QTest::newRow("light green 100") << paletteColor("lightGreen", "100");
    }
    void inkReadsOnLightSurfaces() {
        QFETCH(Rgb, surface);
        int darkened = 0;
        for (const char* swatch : kSwatches) {
            for (const char* shade : kShades) {
                const Rgb colour = paletteColor(swatch, shade);
                if (colour == 0) continue;  // grey, brown and blue grey have no accents
                const Rgb ink = textInk(colour, surface);
                const QString what =
                    QStringLiteral("%1 %2 %3 -> %4").arg(swatch, shade, hex(colour), hex(ink));
                QVERIFY2(contrastRatio(ink, surface) >= kTextContrast, qPrintable(what));
                if (contrastRatio(colour, surface) >= kTextContrast) {
                    QVERIFY2(ink == colour, qPrintable(what));
                    continue;
                }
                ++darkened;
                QVERIFY2(relativeLuminance(ink) < relativeLuminance(colour), qPrintable(what));
                if (hue(colour) >= 0)
                    QVERIFY2(hueGap(hue(ink), hue(colour)) <= 3, qPrintable(what));
                // Not needlessly dark: just past the contrast asked for.
                QVERIFY2(contrastRatio(ink, surface) < kTextContrast + 0.25, qPrintable(what));
            }
        }
        QVERIFY(darkened > 100);  // most of a palette is lighter than body text needs
    }

    // The two colours of the enemy card that could not be read, on its face.
    void paleElementWordsDarken_data() {
        QTest::addColumn<Rgb>("colour");
        QTest::newRow("cryo, blue 100") << mc::blue100;
        QTest::newRow("geo, yellow") << mc::yellow;
    }
    void paleElementWordsDarken() {
        QFETCH(Rgb, colour);
        QVERIFY(contrastRatio(colour, kStatisticsCardSurface) < 2);
        const Rgb ink = textInk(colour, kStatisticsCardSurface);
        QVERIFY(contrastRatio(ink, kStatisticsCardSurface) >= kTextContrast);
        QVERIFY(hueGap(hue(ink), hue(colour)) <= 3);
    }

    // Text that lies on several faces reads on the darkest of them; a black stays black.
    void inkForSeveralSurfaces() {
        const Rgb green = paletteColor("lightGreen", "500");
        const Rgb secondary = paletteColor("lightGreen", "100");
        const Rgb ink = textInk(green, {kWhite, secondary});
        QVERIFY(contrastRatio(ink, kWhite) >= kTextContrast);
        QVERIFY(contrastRatio(ink, secondary) >= kTextContrast);
        QCOMPARE(ink, textInk(green, secondary));  // the darker face decides
        QCOMPARE(textInk(kBlack, {kWhite, secondary}), kBlack);
        QCOMPARE(textInk(0x80000000, kWhite), kBlack);  // drawn opaque
    }

    // Text on a filled colour: white where white reads on the fill, otherwise a dark shade of the
    // fill's own hue that reads there, on the element colours and their 700 shades, the snack
    // bars' red and blue and the plain snack bar's grey.
    void textOnFillReads_data() {
        QTest::addColumn<Rgb>("fill");
        QTest::addColumn<bool>("white");
        for (const char* swatch : {"green", "brown", "lightBlue", "red", "blue", "purple",
                                   "lightGreen", "grey", "yellow"})
            for (const char* shade : {"500", "700"}) {
                const Rgb fill = paletteColor(swatch, shade);
                QTest::addRow("%s %s", swatch, shade)
                    << fill << (contrastRatio(kWhite, fill) >= kTextContrast);
            }
        QTest::newRow("plain snack bar") << Rgb(0xFF323232) << true;
        QTest::newRow("see-through red") << Rgb(0x40F44336) << false;
    }
    void textOnFillReads() {
        QFETCH(Rgb, fill);
        QFETCH(bool, white);
        const Rgb ink = textOnFill(fill);
        const QString what = hex(fill) + QStringLiteral(" -> ") + hex(ink);
        QVERIFY2(contrastRatio(ink, fill) >= kTextContrast, qPrintable(what));
        if (white) {
            QCOMPARE(ink, kWhite);
            return;
        }
        QVERIFY2(ink != kWhite, qPrintable(what));
        if (hue(fill | 0xFF000000u) >= 0)
            QVERIFY2(hueGap(hue(ink), hue(fill | 0xFF000000u)) <= 3, qPrintable(what));
    }

    // A control at rest and under the pointer: the ink reads on both of its fills.
    void textOnSeveralFills() {
        const Rgb green = paletteColor("green", "500");
        const Rgb lighter = over(0x28FFFFFF, green);
        const Rgb ink = textOnFill({green, lighter});
        QVERIFY(contrastRatio(ink, green) >= kTextContrast);
        QVERIFY(contrastRatio(ink, lighter) >= kTextContrast);
        QCOMPARE(textOnFill({paletteColor("purple", "700"), paletteColor("brown", "700")}), kWhite);
        QCOMPARE(textOnFill(std::span<const Rgb>()), kWhite);
    }

    // Where the text stays white (the damage card), the fill takes the darker shade of its hue
    // that white reads on, also through a light veil laid over it; a fill on which white
    // already reads is kept, and no fill is made darker than it must be.
    void fillUnderWhite_data() {
        QTest::addColumn<Rgb>("fill");
        QTest::addColumn<Rgb>("veil");
        for (const char* swatch :
             {"green", "brown", "lightBlue", "red", "blue", "purple", "lightGreen", "grey"}) {
            QTest::addRow("%s 700", swatch) << paletteColor(swatch, "700") << Rgb(0);
            QTest::addRow("%s 700 under white 20 %%", swatch)
                << paletteColor(swatch, "700") << Rgb(0x33FFFFFF);
        }
        QTest::newRow("yellow") << paletteColor("yellow", "500") << Rgb(0);
    }
    void fillUnderWhite() {
        QFETCH(Rgb, fill);
        QFETCH(Rgb, veil);
        const std::vector<Rgb> veils = veil ? std::vector<Rgb>{veil} : std::vector<Rgb>{};
        const Rgb out = fillUnderInk(fill, kWhite, veils);
        const QString what = hex(fill) + QStringLiteral(" -> ") + hex(out);
        const Rgb face = veil ? over(veil, out) : out;
        QVERIFY2(contrastRatio(kWhite, out) >= kTextContrast, qPrintable(what));
        QVERIFY2(contrastRatio(kWhite, face) >= kTextContrast, qPrintable(what));
        const Rgb before = veil ? over(veil, fill) : fill;
        if (contrastRatio(kWhite, before) >= kBlendedTextContrast) {
            QCOMPARE(out, fill);
            return;
        }
        QVERIFY2(hueGap(hue(out), hue(fill)) <= 3, qPrintable(what));
        QVERIFY2(contrastRatio(kWhite, face) < kTextContrast + 0.25, qPrintable(what));
    }

    // A faint white text (the card's second lines, its talent letters) is made just as strong as
    // it must be to read on its face; one that already reads keeps its strength.
    void faintInkJustStrongEnough_data() {
        QTest::addColumn<Rgb>("ink");
        QTest::addColumn<Rgb>("surface");
        QTest::newRow("white 50 % on black") << Rgb(0x80FFFFFF) << kBlack;
        QTest::newRow("white 50 % on purple 700")
            << Rgb(0x80FFFFFF) << paletteColor("purple", "700");
        QTest::newRow("white 40 % on brown 700") << Rgb(0x66FFFFFF) << paletteColor("brown", "700");
        QTest::newRow("white 80 % on red 900") << Rgb(0xCCFFFFFF) << paletteColor("red", "900");
        QTest::newRow("white on light green: no strength reads")
            << Rgb(0x66FFFFFF) << paletteColor("lightGreen", "500");
    }
    void faintInkJustStrongEnough() {
        QFETCH(Rgb, ink);
        QFETCH(Rgb, surface);
        const Rgb out = opaqueEnoughInk(ink, surface);
        QCOMPARE(out & 0xFFFFFFu, ink & 0xFFFFFFu);
        const Rgb alpha = out >> 24;
        if (contrastRatio(over(ink, surface), surface) >= kBlendedTextContrast) {
            QCOMPARE(out, ink);
        } else if (contrastRatio(kWhite, surface) < kTextContrast) {
            QCOMPARE(alpha, 255u);
        } else {
            QVERIFY(alpha > (ink >> 24));
            QVERIFY(contrastRatio(over(out, surface), surface) >= kTextContrast);
            const Rgb weaker = (out & 0xFFFFFFu) | ((alpha - 1) << 24);
            QVERIFY(contrastRatio(over(weaker, surface), surface) < kBlendedTextContrast);
        }
    }

    // The veil of the character's name plate: as see-through as the white name lets it be over
    // the light secondary colours of the themes.
    void veilJustDarkEnough_data() {
        QTest::addColumn<Rgb>("below");
        for (const char* swatch :
             {"green", "brown", "lightBlue", "red", "blue", "purple", "lightGreen", "grey"})
            QTest::addRow("%s 100", swatch) << paletteColor(swatch, "100");
        QTest::newRow("dark grey") << Rgb(0xFF625B71);
    }
    void veilJustDarkEnough() {
        QFETCH(Rgb, below);
        constexpr Rgb veil = 0x4C000000;  // black at alpha 76
        const Rgb out = opaqueEnoughVeil(veil, below, kWhite);
        QCOMPARE(out & 0xFFFFFFu, 0u);
        QVERIFY(contrastRatio(kWhite, over(out, below)) >= kTextContrast);
        if (contrastRatio(kWhite, over(veil, below)) >= kBlendedTextContrast) {
            QCOMPARE(out, veil);
            return;
        }
        const Rgb lighter = ((out >> 24) - 1) << 24;
        QVERIFY(contrastRatio(kWhite, over(lighter, below)) < kBlendedTextContrast);
    }
};

QTEST_APPLESS_MAIN(TestTextInk)
#include "test_text_ink.moc"
