// The committed pictures and icon are exactly what artgen makes of the pixel maps, so that nobody
// edits a BMP by hand: BMP and ICO byte for byte, PNG and XPM by their pixels (their bytes depend
// on the zlib and the Qt that wrote them). After a map is edited, the build target art writes
// them anew. A broken map stops artgen with a message naming its file and line, and no picture.

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

QByteArray contents(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The files under a folder, by their paths relative to it, of the kinds given or all.
QStringList filesUnder(const QString& folder, const QStringList& kinds = {}) {
    QStringList names;
    QDirIterator files(folder, kinds, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        names << QDir(folder).relativeFilePath(files.next());
    names.sort();
    return names;
}

} // namespace

class GeneratedArtTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void artgenMakesWhatIsCommitted();
    void eachFileIsCommittedAsMade_data();
    void eachFileIsCommittedAsMade();
    void aBrokenMapStopsArtgen_data();
    void aBrokenMapStopsArtgen();

private:
    QTemporaryDir made_;
};

void GeneratedArtTest::initTestCase() {
    QVERIFY(made_.isValid());
    QProcess artgen;
    artgen.start(QStringLiteral(YUBIKAO_ARTGEN), {QStringLiteral(YUBIKAO_ART_DIR), made_.path()});
    QVERIFY(artgen.waitForFinished(60'000));
    QVERIFY2(artgen.exitStatus() == QProcess::NormalExit && artgen.exitCode() == 0,
             artgen.readAllStandardError().constData());
}

// No file missing, and none committed that no map makes any more.
void GeneratedArtTest::artgenMakesWhatIsCommitted() {
    const QStringList made = filesUnder(made_.path());
    QVERIFY(!made.isEmpty());
    QStringList committed;
    for (const QString& name :
         filesUnder(QStringLiteral(YUBIKAO_ASSETS_DIR "/pictures"), {"*.bmp"}))
        committed << "pictures/" + name;
    for (const QString& name :
         filesUnder(QStringLiteral(YUBIKAO_ASSETS_DIR "/icon"), {"*.ico", "*.png", "*.xpm"}))
        committed << "icon/" + name;
    committed.sort();
    QCOMPARE(committed, made);
}

void GeneratedArtTest::eachFileIsCommittedAsMade_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : filesUnder(made_.path()))
        QTest::newRow(qPrintable(name)) << name;
}

void GeneratedArtTest::eachFileIsCommittedAsMade() {
    QFETCH(QString, name);
    const QString made = made_.filePath(name);
    const QString committed = QStringLiteral(YUBIKAO_ASSETS_DIR "/") + name;
    if (name.endsWith(u".png") || name.endsWith(u".xpm")) {
        const QImage madeImage(made);
        QVERIFY(!madeImage.isNull());
        QCOMPARE(QImage(committed), madeImage);
    } else {
        const QByteArray expected = contents(made), actual = contents(committed);
        const auto differs =
            std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first -
            actual.begin();
        QVERIFY2(actual == expected,
                 qPrintable(QStringLiteral("%1 bytes, differing from byte %2 on; %3 bytes made")
                                .arg(actual.size())
                                .arg(differs)
                                .arg(expected.size())));
    }
}

void GeneratedArtTest::aBrokenMapStopsArtgen_data() {
    QTest::addColumn<QString>("map"); // a folder of tools/artgen/broken-maps
    QTest::addColumn<QString>("message");
    QTest::newRow("a row too short") << "short-row"
                                     << "I1_0.txt:6: row is 33 pixels wide, expected 34";
    QTest::newRow("a character not in the legend")
        << "unknown-character"
        << "I1_0.txt:5: unknown pixel character 'Q' in column 19";
    QTest::newRow("too few rows") << "too-few-rows"
                                  << "I1_0.txt:5: only 2 pixel rows, expected 34";
    QTest::newRow("a row too many") << "extra-row"
                                    << "I1_0.txt:38: more than the 34 pixel rows expected";
    QTest::newRow("a colour above 255")
        << "colour-above-255"
        << "I1_0.txt:3: expected 'colour C RED GREEN BLUE' (each 0 to 255)";
}

void GeneratedArtTest::aBrokenMapStopsArtgen() {
    QFETCH(QString, map);
    QFETCH(QString, message);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess artgen;
    artgen.start(QStringLiteral(YUBIKAO_ARTGEN),
                 {QStringLiteral(YUBIKAO_BROKEN_MAPS "/") + map, out.path()});
    QVERIFY(artgen.waitForFinished(60'000));
    const QString said = QString::fromLocal8Bit(artgen.readAllStandardError());
    QCOMPARE(artgen.exitStatus(), QProcess::NormalExit);
    QVERIFY2(artgen.exitCode() == 1, qPrintable(said));
    QVERIFY2(said.contains(message), qPrintable(said));
    QCOMPARE(filesUnder(out.path()), QStringList());
}

QTEST_APPLESS_MAIN(GeneratedArtTest)
#include "tst_generated_art.moc"
