// `velkaro-tables lookup` run as a script runs it, on the built tables;
// the expected values are typed from ISO 3508, ISO 4755 and DIN 76-1.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <cstring>
#include <limits>

class LookupTest : public QObject {
  Q_OBJECT

  struct Run {
    int status;
    QString out, err;
  };
  static Run Lookup(QStringList args, const QString& folder = VELKARO_RUNTIME_DIR) {
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(VELKARO_TABLES_TOOL, QStringList{"lookup"} + args);
    tool.waitForFinished();
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
  }

  // A folder with the built size table and a bolt table changed by `edit`,
  // which gets the record of the pitch 1.5.
  template <typename Edit>
  static void WriteEditedTables(const QString& folder, Edit edit) {
    const QString built = VELKARO_RUNTIME_DIR;
    QVERIFY(QFile::copy(built + "/metryczne.dan", folder + "/metryczne.dan"));
    QFile in(built + "/gw_zewn.dan");
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    constexpr int kRecord = 80;
    for (int at = 0; at < bytes.size(); at += kRecord) {
      double pitch;
      std::memcpy(&pitch, bytes.constData() + at, sizeof pitch);
      if (pitch == 1.5) edit(bytes, at);
    }
    QFile out(folder + "/gw_zewn.dan");
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(bytes), bytes.size());
  }

 private slots:
  void printsEveryValueWithItsName_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::newRow("M12 1.5 bolt")
        << QStringList{"M12", "1.5"}
        << "x = 3.8 mm\na = 4.5 mm\ndf = 9.7 mm\nf1 = 2.5 mm\nf2 = 4.5 mm\nR = 0.8 mm\n";
    QTest::newRow("M12x1.75 bolt, short run-out, long a")
        << QStringList{"M12x1.75", "--run-out", "short", "--aef", "long"}
        << "x = 2.2 mm\na = 7 mm\ndf = 9.4 mm\nf1 = 3 mm\nf2 = 5.25 mm\nR = 1 mm\n";
    QTest::newRow("M64×6 nut")
        << QStringList{"M64×6", "--internal"}
        << "y = 24 mm\ne = 24 mm\nDf = 64.5 mm\nf1 = -\nf2 = 30 mm\nR = 3.2 mm\n";
    QTest::newRow("M1 0,2 nut, long run-out")
        << QStringList{"1", "0,2", "--internal", "--run-out", "long"}
        << "y = -\ne = 1.3 mm\nDf = 1.1 mm\nf1 = -\nf2 = 1.2 mm\nR = 0.1 mm\n";
    QTest::newRow("M125x8 bolt by the formulas")
        << QStringList{"M125x8"}
        << "x = 20 mm\na = 24 mm\ndf = 112.9 mm\nf1 = 11 mm\nf2 = 24 mm\nR = 3.2 mm\n";
    QTest::newRow("a bolt's long run-out has no x")
        << QStringList{"M12", "1.5", "--run-out", "long"}
        << "x = -\na = 4.5 mm\ndf = 9.7 mm\nf1 = 2.5 mm\nf2 = 4.5 mm\nR = 0.8 mm\n";
  }
  void printsEveryValueWithItsName() {
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const Run run = Lookup(args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, out);
  }

  void printsJsonThatParsesBack() {
    const Run run = Lookup({"M12x1.75", "--internal", "--aef", "short", "--json"});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(o["size"].toDouble(), 12.0);
    QCOMPARE(o["pitch"].toDouble(), 1.75);
    QCOMPARE(o["thread"].toString(), QString("internal"));
    QCOMPARE(o["aef"].toString(), QString("short"));
    QCOMPARE(o["source"].toString(), QString("gw_wewn.dan"));
    QCOMPARE(o["y"].toDouble(), 7.0);
    QCOMPARE(o["e"].toDouble(), 5.2);
    QCOMPARE(o["Df"].toDouble(), 12.5);
    QCOMPARE(o["f1"].toDouble(), 4.3);
    QCOMPARE(o["f2"].toDouble(), 6.4);
    QCOMPARE(o["R"].toDouble(), 1.0);
    const QJsonObject none =
        QJsonDocument::fromJson(Lookup({"M1x0.2", "--json"}).out.toUtf8()).object();
    QVERIFY(none["df"].isNull());
    QCOMPARE(none["x"].toDouble(), 0.5);
    const QJsonObject formula =
        QJsonDocument::fromJson(Lookup({"M300x8", "--json"}).out.toUtf8()).object();
    QCOMPARE(formula["source"].toString(), QString("formula"));
  }

  void findsTheTablesInAGivenFolder() {
    const Run run = Lookup({"M12", "1.5", "--dir", VELKARO_RUNTIME_DIR}, QDir::tempPath());
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith("x = 3.8 mm\n"));
  }

  void refusesAListedPitchTheTableHasNoRowFor() {
    QTemporaryDir dir;
    WriteEditedTables(dir.path(), [](QByteArray& bytes, int at) { bytes.remove(at, 80); });
    const Run run = Lookup({"M12x1.5"}, dir.path());
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QString("velkaro-tables lookup: gw_zewn.dan has no row for the pitch 1.5\n"));
  }

  void printsNullForAnInfiniteCellInJson() {
    QTemporaryDir dir;
    WriteEditedTables(dir.path(), [](QByteArray& bytes, int at) {
      const double inf = std::numeric_limits<double>::infinity();
      std::memcpy(bytes.data() + at + 8, &inf, sizeof inf);  // x_normal
    });
    const Run run = Lookup({"M12x1.5", "--json"}, dir.path());
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(o["x"].isNull());
    QCOMPARE(o["a"].toDouble(), 4.5);
  }

  // Without --dir the tables come from the current folder when it holds
  // any, else from the installed folder; the hint is for that case.
  void namesTheMissingTableAndTheWayToFindIt_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    const QString hint = ": File not found; give the folder with the tables with --dir\n";
    QTest::newRow("no table here")
        << QStringList{} << QStringList{} << VELKARO_INSTALLED_DATA_DIR "/metryczne.dan" + hint;
    QTest::newRow("only the sizes here")
        << QStringList{"metryczne.dan"} << QStringList{} << "HERE/gw_zewn.dan" + hint;
    QTest::newRow("a folder given")
        << QStringList{} << QStringList{"--dir", "."} << "HERE/metryczne.dan: File not found\n";
  }
  void namesTheMissingTableAndTheWayToFindIt() {
    QFETCH(QStringList, present);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    if (QDir(VELKARO_INSTALLED_DATA_DIR).exists()) QSKIP("the tables are installed here");
    QTemporaryDir dir;
    for (const QString& name : present)
      QVERIFY(QFile::copy(QString(VELKARO_RUNTIME_DIR) + "/" + name, dir.path() + "/" + name));
    const Run run = Lookup(QStringList{"M12x1.5"} + options, dir.path());
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, "velkaro-tables lookup: " +
                          QString(message).replace("HERE", QDir(dir.path()).canonicalPath()));
  }

  void refusesWhatItCannotLookUp_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("size not listed")
        << QStringList{"M13", "1"} << 1 << "velkaro-tables lookup: M13 is not in metryczne.dan\n";
    QTest::newRow("pitch not listed")
        << QStringList{"M12x1.4"} << 1
        << "velkaro-tables lookup: M12 has no pitch 1.4 in metryczne.dan; it has 1.75 1.5 1.25 1\n";
    QTest::newRow("no pitch")
        << QStringList{"M12"} << 2
        << "velkaro-tables lookup: give a size and a pitch, as M12 1.5 or M12x1.5\n";
    QTest::newRow("not a number") << QStringList{"M1a", "1"} << 2
                                  << "velkaro-tables lookup: not a size: \"1a\"\n";
    QTest::newRow("bad variant")
        << QStringList{"M12", "1.5", "--aef", "tiny"} << 2
        << "velkaro-tables lookup: --aef takes normal, short or long, not \"tiny\"\n";
    QTest::newRow("option without value") << QStringList{"M12", "1.5", "--run-out"} << 2
                                          << "velkaro-tables lookup: --run-out needs a value\n";
    QTest::newRow("unknown option") << QStringList{"M12", "1.5", "--metric"} << 2
                                    << "velkaro-tables lookup: unknown option --metric\n";
    QTest::newRow("no such folder") << QStringList{"M12", "1.5", "--dir", "/no/such/folder"} << 2
                                    << "velkaro-tables lookup: no folder /no/such/folder\n";
  }
  void refusesWhatItCannotLookUp() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const Run run = Lookup(args);
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
  }
};

QTEST_GUILESS_MAIN(LookupTest)
#include "lookup_test.moc"
