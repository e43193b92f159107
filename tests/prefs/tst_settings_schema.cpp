// The settings table: what --set takes and how it stores it, the defaults the store gives, and
// the values listed for a usage text.
#include "base/std_text.h"
#include "prefs/prefs.h"
#include "prefs/settings_schema.h"
#include "sandbox_platform.h"
#include "timecode/frame_rate.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks the settings table from three sides: the rows themselves, the Prefs store filled from
// them, and settings_schema::apply(), which turns a key and a text into a stored value or a
// problem text. Tests that need a store build one over a temporary folder and call
// resetToDefaults() first, so none depends on what another stored. The tests with a _data()
// partner run once per row of it. An empty string from apply() means the value was taken. Message
// texts are compared whole, so a change of wording or of a list of choices in the table has to be
// made here too.
class TestSettingsSchema : public QObject {
    Q_OBJECT
private slots:
    void applies_data();
    void applies();
    void refuses_data();
    void refuses();
    void storeDefaultsAreTheTables();
    void eachKeyFindsItsRow();
    void changesAreTold();
    void ratesComeFromTheRateTable();
    void valuesTexts_data();
    void valuesTexts();
};

// row() indexes the table by key: a row out of the keys' order would read another setting.
void TestSettingsSchema::eachKeyFindsItsRow()
{
    // Held by reference because the checks below compare addresses: rows of a copied vector would
    // never be the ones row() and find() point at.
    const std::vector<Setting>& rows = settings_schema::all();
    QStringList names;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The key's number has to be the row's index, which is what lets row() index without
        // searching. A row inserted in the table but not at the same place in SettingKey fails
        // here at the first shifted row.
        QCOMPARE(int(rows[i].key), int(i));
        QCOMPARE(&settings_schema::row(rows[i].key), &rows[i]);
        QCOMPARE(settings_schema::find(rows[i].name), &rows[i]);
        // A name must be unique, since find() can give just one row for it.
        QVERIFY2(!names.contains(rows[i].name), qPrintable(rows[i].name));
        names << rows[i].name;
    }
    // The loop alone would pass a table cut short at its end. With key equal to index, the last
    // key being prefpath also fixes the number of rows.
    QCOMPARE(int(rows.back().key), int(SettingKey::prefpath));
}

// A listener hears each change, and only changes: a value stored again, or `--set` of the
// value already there, tells nothing.
void TestSettingsSchema::changesAreTold()
{
    QTemporaryDir dir;
    Prefs prefs(sandboxPlatform(dir.path()));
    prefs.resetToDefaults();
    QList<SettingKey> told;
    // Registered after the reset, so nothing the reset itself may tell gets into the list. The
    // keys are gathered in the order they are told.
    prefs.onChange([&](SettingKey key) { told << key; });
    // 480, true and H264 are what the reset has just stored, so these three calls change nothing.
    // If one of these defaults changes in the table, its call becomes a real change and the
    // isEmpty() check fails.
    prefs.setText(SettingKey::Hsize, "480");
    prefs.setFlag(SettingKey::lowpass, true);
    QCOMPARE(settings_schema::apply(prefs, "codec", "H264"), QString());
    QVERIFY(told.isEmpty());
    // One real change by each way in: setText(), toggle() and apply(). The list must then hold
    // exactly these three keys in call order, so a change told twice fails as well as one not
    // told.
    prefs.setText(SettingKey::Hsize, "720");
    prefs.toggle(SettingKey::allinone);
    QCOMPARE(settings_schema::apply(prefs, "codec", "PNG"), QString());
    QCOMPARE(told, QList<SettingKey>({ SettingKey::Hsize, SettingKey::allinone, SettingKey::codec }));
    QCOMPARE(prefs.text(SettingKey::Hsize), QStringLiteral("720"));
    // True after a single toggle, so allinone starts as false.
    QVERIFY(prefs.flag(SettingKey::allinone));
}

// Each row is a text that apply() must take. The type put into "stored" picks the check in
// applies(): QVariant(true) is read back as a flag, while QVariant("-60") holds a string and is
// read back as text.
void TestSettingsSchema::applies_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored"); // a bool for a switch, else the text stored
    QTest::newRow("a switch on") << "VITCout"
                                 << "true" << QVariant(true);
    QTest::newRow("a switch off") << "lowpass"
                                  << "false" << QVariant(false);
    QTest::newRow("a switch nothing reads") << "alpha"
                                            << "false" << QVariant(false);
    // -60 and the 0 of the next row are the two ends of the accepted range, and both belong to it.
    QTest::newRow("a level") << "volume"
                             << "-60" << QVariant("-60");
    QTest::newRow("level zero") << "volume"
                                << "0" << QVariant("0");
    QTest::newRow("pixels") << "Hsize"
                            << "1920" << QVariant("1920");
    // The table takes 0 as a whole number of pixels; it sets no lower limit of its own beyond
    // refusing negative numbers.
    QTest::newRow("pixels zero is the movies' refusal to make") << "vitcHeight"
                                                                << "0" << QVariant("0");
    QTest::newRow("a codec with a space") << "codec"
                                          << "ProRes LT" << QVariant("ProRes LT");
    QTest::newRow("a VITC cell") << "vitcCell"
                                 << "broadcast" << QVariant("broadcast");
    QTest::newRow("a drop-frame rate") << "colorsystem"
                                       << "29.97d" << QVariant("29.97d");
    QTest::newRow("the source's rate") << "colorsystem"
                                       << "same" << QVariant("same");
    // A path is stored as typed, with its space and without quotes.
    QTest::newRow("a program path") << "FFmpeg"
                                    << "/opt/ff mpeg" << QVariant("/opt/ff mpeg");
    // Empty text is a value for a folder, whereas a pixel setting refuses it (see "no pixels" in
    // refuses_data()).
    QTest::newRow("an empty folder") << "lastloc"
                                     << "" << QVariant("");
}

void TestSettingsSchema::applies()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    QTemporaryDir dir;
    Prefs prefs(injectedPlatform(QStringLiteral("Linux"), dir.path()));
    prefs.resetToDefaults();
    QCOMPARE(settings_schema::apply(prefs, key, text), QString());
    // QCOMPARE leaves the method when it fails, so find() is dereferenced only for a key that
    // apply() has just accepted.
    const SettingKey typed = settings_schema::find(key)->key;
    if (stored.type() == QVariant::Bool) {
        QCOMPARE(prefs.flag(typed), stored.toBool());
        // Looks at the written JSON as well: a switch has to be a bare true or false there. For
        // VITCout the text sought is "VITCout": true, so a value stored as the string "true" would
        // not match, nor would a layout without the one space after the colon.
        QVERIFY(
            prefs.serialized().contains("\"" + key.toUtf8() + "\": " + (stored.toBool() ? "true" : "false")));
    } else {
        QCOMPARE(prefs.text(typed), stored.toString());
    }
}

// Each row is a key and text that apply() must refuse, with the full message, which repeats the
// text in quotes as it was typed.
void TestSettingsSchema::refuses_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("an unknown key") << "speed"
                                    << "2"
                                    << "unknown setting \"speed\"";
    QTest::newRow("keys differ in case") << "vitcout"
                                         << "true"
                                         << "unknown setting \"vitcout\"";
    // version and prefpath both have rows in the table, yet apply() answers for them as for a key
    // that does not exist.
    QTest::newRow("the version is the program's") << "version"
                                                  << "2.0"
                                                  << "unknown setting \"version\"";
    QTest::newRow("the settings folder is the program's") << "prefpath"
                                                          << "/tmp"
                                                          << "unknown setting \"prefpath\"";
    QTest::newRow("a switch given a word") << "LTCout"
                                           << "yes"
                                           << "LTCout takes true or false, not \"yes\"";
    // Only the words true and false are taken for a switch; a number is not converted.
    QTest::newRow("a switch given 1") << "UB"
                                      << "1"
                                      << "UB takes true or false, not \"1\"";
    QTest::newRow("a level below -60") << "volume"
                                       << "-75"
                                       << "volume takes a whole number of dB from -60 to 0, not \"-75\"";
    QTest::newRow("a level above 0 dB is refused, not turned round")
        << "volume"
        << "5"
        << "volume takes a whole number of dB from -60 to 0, not \"5\"";
    QTest::newRow("a level above 60") << "volume"
                                      << "61"
                                      << "volume takes a whole number of dB from -60 to 0, not \"61\"";
    // A fraction is refused, not rounded to -1 or -2.
    QTest::newRow("a fractional level") << "volume"
                                        << "-1.5"
                                        << "volume takes a whole number of dB from -60 to 0, not \"-1.5\"";
    QTest::newRow("negative pixels") << "Vsize"
                                     << "-2"
                                     << "Vsize takes a whole number of pixels, not \"-2\"";
    QTest::newRow("no pixels") << "Hsize"
                               << ""
                               << "Hsize takes a whole number of pixels, not \"\"";
    // The choices are listed in the table's order. A new codec changes this message, the one in
    // the next row and the "codec" row of valuesTexts_data().
    QTest::newRow("an unknown codec") << "codec"
                                      << "DNxHD"
                                      << "codec takes one of PNG, RLE, ProRes LT, H264, not \"DNxHD\"";
    QTest::newRow("a codec in other case") << "codec"
                                           << "png"
                                           << "codec takes one of PNG, RLE, ProRes LT, H264, not \"png\"";
    QTest::newRow("a VITC cell in other case") << "vitcCell"
                                               << "Broadcast"
                                               << "vitcCell takes one of fit, broadcast, not \"Broadcast\"";
    // The list is spelled out here, so a rate added to the rate table changes this row, the next
    // one and the "rate" row of valuesTexts_data().
    QTest::newRow("a rate not offered") << "colorsystem"
                                        << "120"
                                        << "colorsystem takes one of 23.976, 24, 25, 29.97d, 29.97, 30, "
                                           "47.952, 48, 50, 59.94d, 59.94, 60, same, not \"120\"";
    QTest::newRow("drop-frame spelled with a capital")
        << "colorsystem"
        << "29.97D"
        << "colorsystem takes one of 23.976, 24, 25, 29.97d, 29.97, 30, 47.952, 48, 50, 59.94d, 59.94, 60, "
           "same, not \"29.97D\"";
}

void TestSettingsSchema::refuses()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    Prefs prefs(injectedPlatform(QStringLiteral("Linux"), dir.path()));
    prefs.resetToDefaults();
    // The whole serialized store is kept for comparison, so a refusal that altered some other
    // setting would show up too.
    const QByteArray before = prefs.serialized();
    QCOMPARE(settings_schema::apply(prefs, key, text), problem);
    QCOMPARE(prefs.serialized(), before);
}

// A fresh store holds every key of the table but the settings folder, each with the table's
// default, in the table's order after the version it starts with.
void TestSettingsSchema::storeDefaultsAreTheTables()
{
    QTemporaryDir dir;
    Prefs prefs(injectedPlatform(QStringLiteral("Linux"), dir.path()));
    prefs.resetToDefaults();
    QStringList keys;
    for (const Setting& setting : settings_schema::all()) {
        // The settings folder is in the table but must have no entry in the store, so it is left
        // out of the expected keys.
        if (setting.kind == Setting::Kind::SettingsFolder) {
            QVERIFY(!prefs.has(setting.key));
            continue;
        }
        keys << setting.name;
        QVERIFY2(prefs.has(setting.key), qPrintable(setting.name));
        // Switches are compared as flags and other kinds as text. For a program only the presence
        // of its key is checked, not its value.
        if (setting.isSwitch())
            QCOMPARE(prefs.flag(setting.key), setting.defaultFlag());
        else if (setting.kind != Setting::Kind::Program)
            QCOMPARE(prefs.text(setting.key), setting.defaultText);
    }
    // Adding or removing a stored setting means changing this count, which includes version.
    QCOMPARE(keys.size(), 23);
    QStringList stored;
    // ordered_json keeps the keys in the order of the text. The plain json type sorts them by
    // name, which would make the order check below meaningless.
    const auto file = nlohmann::ordered_json::parse(prefs.serialized().toStdString());
    for (const auto& item : file.items())
        stored << QString::fromStdString(item.key());
    // version stands first in the store wherever its row is in the table: a table order of A,
    // version, B is expected as version, A, B.
    keys.removeOne("version");
    QCOMPARE(stored, QStringList("version") + keys);
    // The version's default is pinned here as a literal, so it has to be changed together with the
    // table.
    QCOMPARE(prefs.text(SettingKey::version), QStringLiteral("1.9.6"));
}

void TestSettingsSchema::ratesComeFromTheRateTable()
{
    QStringList rates;
    for (const FrameRate& rate : frame_rates::all())
        rates << toQt(rate.value);
    // The choices are the rate table's values in its own order, followed by "same", which is no
    // rate of that table. The << appends to the local list and gives it back for the comparison.
    QCOMPARE(settings_schema::find("colorsystem")->choices, rates << "same");
    // A stored rate is usable when it is one of these choices; the empty text is not, so it does
    // not stand for "same".
    QVERIFY(settings_schema::usableStoredRate("same"));
    QVERIFY(settings_schema::usableStoredRate("29.97d"));
    QVERIFY(!settings_schema::usableStoredRate("fast"));
    QVERIFY(!settings_schema::usableStoredRate(""));
}

// Kinds with a fixed set of choices list them as the refusal messages do; the others give a short
// description of what they take.
void TestSettingsSchema::valuesTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("values");
    QTest::newRow("switch") << "BITC"
                            << "true or false";
    QTest::newRow("level") << "volume"
                           << "-60 to 0 dB";
    QTest::newRow("pixels") << "Vsize"
                            << "pixels";
    QTest::newRow("codec") << "codec"
                           << "PNG, RLE, ProRes LT, H264";
    QTest::newRow("VITC cell") << "vitcCell"
                               << "fit, broadcast";
    QTest::newRow("rate") << "colorsystem"
                          << "23.976, 24, 25, 29.97d, 29.97, 30, 47.952, 48, 50, 59.94d, 59.94, 60, same";
    QTest::newRow("program") << "FFprobe"
                             << "program paths";
    QTest::newRow("folder") << "lastrenderloc"
                            << "folders";
}

void TestSettingsSchema::valuesTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, values);
    // find() is dereferenced directly, so each key in the data rows has to be one the table knows,
    // in its exact case.
    QCOMPARE(settings_schema::valuesText(*settings_schema::find(key)), values);
}

QTEST_MAIN(TestSettingsSchema)
#include "tst_settings_schema.moc"
