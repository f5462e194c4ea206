// The domain enumerations, element themes, the artifact slot record and the formula term.
#include <QtTest>

#include "artifacts/artifact_attribute.h"
#include "artifacts/artifact_enums.h"
#include "utils/base_section_item.h"
#include "utils/element_type.h"
#include "utils/weapon_type.h"

Q_DECLARE_METATYPE(std::string)

namespace {
// Builds the string from data() and size(), so the view need not end in a null.
QString str(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
// Empty optionals print as "none", so failed lookups compare as text in the table.
QString name(std::optional<ArtifactType> t) { return t ? QString::fromStdString(toString(*t)) : "none"; }
QString name(std::optional<ArtifactAttr> a) { return a ? QString::fromStdString(toString(*a)) : "none"; }
}  // namespace

class TestDomain : public QObject {
    Q_OBJECT
private slots:
    // Each row names a conversion, its input and the expected toString text, or "none" for an
    // empty result.
    void conversions_data() {
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // newRow streams the three values in column order; the conversion name and the expected
        // text become QString through the stream.
        auto row = [](const char* tag, const char* conv, const char* in, const char* out) {
            QTest::newRow(tag) << conv << QString::fromUtf8(in) << out;
        };
        // Element lookup takes the member name ("ice", "grass"), not the label ("cryo"). It
        // matches case-sensitively and maps any miss, the empty string included, to diy.
        row("element ice", "element", "ice", "ElementType.ice");
        row("element label is no name", "element", "cryo", "ElementType.diy");
        row("element case", "element", "Ice", "ElementType.diy");
        row("element empty", "element", "", "ElementType.diy");
        row("element grass", "element", "grass", "ElementType.grass");
        row("element physical", "element", "physical", "ElementType.physical");
        // Weapon keys and names also match exactly; a longer word, an id or a different case gives
        // diy.
        row("weapon key pole", "weaponKey", "pole", "WeaponType.pole");
        row("weapon key polearm", "weaponKey", "polearm", "WeaponType.diy");
        row("weapon key id", "weaponKey", "15502", "WeaponType.diy");
        row("weapon name bow", "weaponName", "bow", "WeaponType.bow");
        row("weapon name Bow", "weaponName", "Bow", "WeaponType.diy");
        // Ambr types drop one "EQUIP_" prefix in any case, or take the bare word. A doubled
        // prefix, or a slot name such as "flower", gives none.
        row("ambr upper ring", "ambrType", "EQUIP_RING", "ArtifactType.goblet");
        row("ambr bracer", "ambrType", "EQUIP_BRACER", "ArtifactType.flower");
        row("ambr necklace", "ambrType", "equip_necklace", "ArtifactType.plume");
        row("ambr shoes", "ambrType", "Equip_Shoes", "ArtifactType.sands");
        row("ambr bare dress", "ambrType", "dress", "ArtifactType.circlet");
        row("ambr prefix twice", "ambrType", "EQUIP_EQUIP_DRESS", "none");
        row("ambr flower", "ambrType", "flower", "none");
        // Attribute names are the camel-case member names; the save key "CRpercent" is not
        // accepted.
        row("attr name", "attrName", "crPercent", "ArtifactAttr.crPercent");
        row("attr suffix is no name", "attrName", "CRpercent", "none");
        row("attr healing", "attrName", "healingBonus", "ArtifactAttr.healingBonus");
        // Tag lookup is case-sensitive and never empty: unknown and lower-case tags both come back
        // as cdPercent.
        row("tag hp", "tag", "FIGHT_PROP_HP", "ArtifactAttr.hp");
        row("tag hp percent", "tag", "FIGHT_PROP_HP_PERCENT", "ArtifactAttr.hpPercent");
        row("tag crit", "tag", "FIGHT_PROP_CRITICAL", "ArtifactAttr.crPercent");
        row("tag crit hurt", "tag", "FIGHT_PROP_CRITICAL_HURT", "ArtifactAttr.cdPercent");
        row("tag grass", "tag", "FIGHT_PROP_GRASS_ADD_HURT", "ArtifactAttr.dendroDmg");
        row("tag defense", "tag", "FIGHT_PROP_DEFENSE", "ArtifactAttr.def");
        row("tag healing", "tag", "FIGHT_PROP_HEAL_ADD", "ArtifactAttr.healingBonus");
        row("tag unknown", "tag", "FIGHT_PROP_SOMETHING", "ArtifactAttr.cdPercent");
        row("tag lower case", "tag", "fight_prop_hp", "ArtifactAttr.cdPercent");
        // Sets are found by key, not by their display label.
        row("set key", "set", "glideddream", "ArtifactSet.glideddream");
        row("set label is no key", "set", "Gilded Dreams", "none");
    }
    // Dispatches on the conversion column. A name missing from the chain leaves got empty, so the
    // compare fails.
    void conversions() {
        QFETCH(QString, conversion);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const std::string in = input.toStdString();
        QString got;
        if (conversion == "element") got = QString::fromStdString(toString(elementTypeFromName(in)));
        else if (conversion == "weaponKey") got = QString::fromStdString(toString(weaponTypeFromKey(in)));
        else if (conversion == "weaponName") got = QString::fromStdString(toString(weaponTypeFromName(in)));
        else if (conversion == "ambrType") got = name(artifactTypeFromAmbrType(in));
        else if (conversion == "attrName") got = name(artifactAttrFromName(in));
        else if (conversion == "tag") got = QString::fromStdString(toString(artifactAttrFromAmbrTag(in)));
        else if (conversion == "set") {
            // Set lookup returns an optional, printed as "none" when empty.
            auto s = artifactSetFromName(in);
            got = s ? QString::fromStdString(toString(*s)) : "none";
        }
        QCOMPARE(got, expected);
    }

    // Every artifact type survives toAmbrType and back. Circlet's text is the bare "dress", which
    // the prefix-free path accepts.
    void ambrRoundTrip() {
        for (ArtifactType t : kArtifactTypes) QVERIFY(artifactTypeFromAmbrType(toAmbrType(t)) == t);
        QCOMPARE(str(toAmbrType(ArtifactType::circlet)), QString("dress"));
    }

    // Spot checks of the per-member tables: labels and icons, slot numbers, allowed main
    // attributes and attribute limits.
    void memberValues() {
        // The label differs from the member name, which is why "cryo" does not parse as an
        // element.
        QCOMPARE(str(label(ElementType::ice)), QString("cryo"));
        QCOMPARE(str(icon(ElementType::physical)), QString(""));
        // No theme has id 0, so diy falls back in getThemeCollection.
        QCOMPARE(themeId(ElementType::diy), 0);
        QCOMPARE(str(key(WeaponType::pole)), QString("pole"));
        QCOMPARE(str(icon(WeaponType::pole)), QString("images/weapon/Icon_Polearm.png"));
        QCOMPARE(slot(ArtifactType::circlet), 5);
        QCOMPARE(info(ArtifactType::goblet).allowedMainAttrs.size(), std::size_t(12));
        QVERIFY(isAllowedMainAttr(ArtifactType::circlet, ArtifactAttr::healingBonus));
        QVERIFY(!isAllowedMainAttr(ArtifactType::sands, ArtifactAttr::cryoDmg));
        // The save key differs in case from the name "crPercent" that artifactAttrFromName takes.
        QCOMPARE(str(info(ArtifactAttr::crPercent).saveKey), QString("CRpercent"));
        QCOMPARE(info(ArtifactAttr::em).maxValue, 138.0);
        QVERIFY(info(ArtifactAttr::healingBonus).mainOnly);
        // Thirty-three sets; the last in the list has the name "reverie".
        QCOMPARE(allArtifactSets().size(), std::size_t(33));
        // The label holds a right single quotation mark, so the literal must reach fromUtf8 as
        // UTF-8 for the compare to match.
        QCOMPARE(str(label(ArtifactSet::nymph)), QString::fromUtf8("Nymph\u2019s Dream"));
        QCOMPARE(str(info(allArtifactSets().back()).name), QString("reverie"));
        // toString prints the type name and the member joined by a dot.
        QCOMPARE(QString::fromStdString(toString(ArtifactType::flower)), QString("ArtifactType.flower"));
    }

    // Ids 1 to 8 each have their own scheme. find on any other id, 0 and 9 included, returns the
    // fallback scheme instead of failing.
    void themes() {
        const ThemeCollection& themes = getThemeCollection();
        QCOMPARE(themes.size(), 8);
        for (int id = 1; id <= 8; ++id) {
            QVERIFY(themes.contains(id));
            QVERIFY(!themes.find(id).isFallback);
        }
        QVERIFY(themes.find(0).isFallback);
        QVERIFY(themes.find(9).isFallback);
        const ColorScheme& ice = themes.find(3);
        QCOMPARE(ice.primary, Rgb(0xFF03A9F4));
        QCOMPARE(ice.secondary, Rgb(0xFFB3E5FC));     // light blue 100
        QCOMPARE(ice.onBackground, Rgb(0xFFE1F5FE));  // light blue 50
        QCOMPARE(ice.onError, Rgb(0xFF0288D1));       // light blue 700
        QCOMPARE(ice.error, Rgb(0xFFFFEB3B));
        QCOMPARE(ice.onPrimary, Rgb(0xFFFFFFFF));
        QCOMPARE(themes.find(1).primary, Rgb(0xFF4CAF50));
        QCOMPARE(themes.find(2).primary, Rgb(0xFF795548));
        QCOMPARE(themes.find(4).primary, Rgb(0xFFF44336));
        QCOMPARE(themes.find(5).primary, Rgb(0xFF2196F3));
        QCOMPARE(themes.find(6).primary, Rgb(0xFF9C27B0));
        QCOMPARE(themes.find(7).primary, Rgb(0xFF8BC34A));
        QCOMPARE(themes.find(8).primary, Rgb(0xFF9E9E9E));
    }

    // A new attribute reports 4780 for hp, so its default star and level already lie in the table.
    // Asking for an attribute other than its main one gives 0.
    void mainStatValues() {
        ArtifactAttribute flower(ArtifactAttr::hp);
        QCOMPARE(flower.getMainAttrValue(ArtifactAttr::hp), 4780.0);
        QCOMPARE(flower.getMainAttrValue(ArtifactAttr::atk), 0.0);
        flower.star = 4;
        flower.level = 16;
        // A 4-star at level 16 and at level 20 gives the same 3571.
        QCOMPARE(flower.getMainAttrValue(ArtifactAttr::hp), 3571.0);
        flower.level = 20;
        QCOMPARE(flower.getMainAttrValue(ArtifactAttr::hp), 3571.0);
        flower.level = 7;  // outside the table: no value
        QCOMPARE(flower.getMainAttrValue(ArtifactAttr::hp), 0.0);
        flower.level = 20;
        // There is no 3-star table, so the value is 0.
        flower.star = 3;
        QCOMPARE(flower.getMainAttrValue(ArtifactAttr::hp), 0.0);

        // Flat DEF yields 0 at every star and level tried, so it has no main stat value.
        ArtifactAttribute def(ArtifactAttr::def);
        for (int star : {4, 5})
            for (int level : {1, 4, 8, 12, 16, 20}) {
                def.star = star;
                def.level = level;
                QCOMPARE(def.getMainAttrValue(ArtifactAttr::def), 0.0);
            }
        // The free function takes star and level directly, without an artifact object.
        QCOMPARE(artifactMainStatValue(ArtifactAttr::physicalDmg, 5, 20), 58.3);
        QCOMPARE(artifactMainStatValue(ArtifactAttr::em, 4, 1), 32.0);
        QCOMPARE(artifactMainStatValue(ArtifactAttr::cdPercent, 5, 12), 41.0);
        QCOMPARE(artifactMainStatValue(ArtifactAttr::healingBonus, 5, 20), 35.9);
        QCOMPARE(artifactMainStatValue(ArtifactAttr::dendroDmg, 4, 8), 20.6);
    }

    // setSecondary takes an on code (1 on, -1 keep, anything else off) and a value (-1 keep, NaN
    // ignored). getAttrValue reports 0 for an attribute that is off unless its second argument
    // asks for the stored value.
    void setSecondary() {
        ArtifactAttribute a(ArtifactAttr::crPercent);
        QVERIFY(!a.isAttrOn(ArtifactAttr::crPercent));
        a.setSecondary(ArtifactAttr::crPercent, 1, 3.9);
        // Both -1s keep what was set: still on, still 3.9.
        a.setSecondary(ArtifactAttr::crPercent, -1, -1);
        QVERIFY(a.isAttrOn(ArtifactAttr::crPercent));
        QCOMPARE(a.getAttrValue(ArtifactAttr::crPercent), 3.9);
        // Switching off keeps 3.9 stored, as the raw read below shows.
        a.setSecondary(ArtifactAttr::crPercent, 0, -1);
        QVERIFY(!a.isAttrOn(ArtifactAttr::crPercent));
        QCOMPARE(a.getAttrValue(ArtifactAttr::crPercent), 0.0);
        QCOMPARE(a.getAttrValue(ArtifactAttr::crPercent, true), 3.9);
        a.setSecondary(ArtifactAttr::crPercent, 1, -1);
        a.setSecondary(ArtifactAttr::crPercent, 2, -1);  // any code but 1 is off
        QVERIFY(!a.isAttrOn(ArtifactAttr::crPercent));
        a.setSecondary(ArtifactAttr::crPercent, 1, 0);  // zero is a value, not "keep"
        QCOMPARE(a.getAttrValue(ArtifactAttr::crPercent), 0.0);
        a.setSecondary(ArtifactAttr::crPercent, -1, std::nan(""));  // not a number: not stored
        QCOMPARE(a.getAttrValue(ArtifactAttr::crPercent), 0.0);
        QCOMPARE(a.getAttrValue(ArtifactAttr::em), 0.0);
    }

    // Three attributes are set with code 1 and a value, yet the expected count is two.
    void attrOnCount() {
        ArtifactAttribute a(ArtifactAttr::hp);
        a.setSecondary(ArtifactAttr::atkPercent, 1, 5.8);
        a.setSecondary(ArtifactAttr::em, 1, 23);
        a.setSecondary(ArtifactAttr::pyroDmg, 1, 10);
        QCOMPARE(a.attrOnCount(), 2);
    }

    // The constructor keeps the ratio and the type text and parses the kind. "allHP" must match in
    // case, so "allhp" becomes other.
    void baseSectionItem() {
        const BaseSectionItem item(150, "allatk");
        QCOMPARE(item.ratio, 150.0);
        QCOMPARE(QString::fromStdString(item.type), QString("allatk"));
        QCOMPARE(item.kind, ScalingKind::allatk);
        QCOMPARE(BaseSectionItem(1, "allHP").kind, ScalingKind::allHP);
        QCOMPARE(BaseSectionItem(1, "allhp").kind, ScalingKind::other);
        QCOMPARE(BaseSectionItem(1, "fix").kind, ScalingKind::fix);
    }
};

QTEST_GUILESS_MAIN(TestDomain)
#include "test_domain.moc"
