// `velkaro-tables lookup` run as a script runs it, on the built tables;
// the expected values are typed from ISO 3508, ISO 4755 and DIN 76-1, their
// standards from the tables' sources in the reference data.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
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

  // A folder with copies of the built files `names`.
  static void CopyBuilt(const QString& folder, const QStringList& names) {
    for (const QString& name : names)
      QVERIFY(QFile::copy(QString(VELKARO_RUNTIME_DIR) + "/" + name, folder + "/" + name));
  }

  // The line after "name = value" in the text output: where the value comes from.
  static QString SourceLine(const QString& out, const QString& name) {
    const QStringList lines = out.split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].startsWith(name + " = ")) return lines[i + 1];
    return {};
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
  // Without the sources file the output is only the values.
  void printsEveryValueWithItsName() {
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QTemporaryDir dir;
    CopyBuilt(dir.path(), {"metryczne.dan", "gw_zewn.dan", "gw_wewn.dan"});
    const Run run = Lookup(args, dir.path());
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

  void namesTheStandardBehindEveryValue_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    const QStringList bolt{"M12x1.5"}, nut{"M12x1.5", "--internal"};
    QTest::newRow("bolt x") << bolt << "x"
                            << "  ISO 3508; P = 1.5 (gw_zewn.dan)";
    QTest::newRow("bolt df") << bolt << "df"
                             << "  ISO 4755; P = 1.5 (gw_zewn.dan); tolerancja h13";
    QTest::newRow("bolt f1") << bolt << "f1"
                             << "  ISO 4755 (g1 min); P = 1.5 (gw_zewn.dan)";
    QTest::newRow("nut y") << nut << "y"
                           << "  GB/T 3-1997 (DIN 76-1 nie podaje wybiegu gwintu wewnętrznego); "
                              "P = 1.5 (gw_wewn.dan)";
    QTest::newRow("nut e normal") << nut << "e"
                                  << "  DIN 76-1; P = 1.5 (gw_wewn.dan)";
    QTest::newRow("nut e long") << QStringList{"M12x1.5", "--internal", "--aef", "long"} << "e"
                                << "  DIN 76-2:1984; P = 1.5 (gw_wewn.dan)";
    QTest::newRow("nut Df") << nut << "Df"
                            << "  DIN 76-1, forma C; P = 1.5 (gw_wewn.dan); tolerancja H13";
    QTest::newRow("nut f2 form D, disputed")
        << QStringList{"M12x1.75", "--internal", "--aef", "short"} << "f2"
        << "  DIN 76-1, forma D; P = 1.75 (gw_wewn.dan); wartość sporna: 6.4 mm; inny przedruk "
           "normy podaje 6.1 mm";
    QTest::newRow("bolt f2 at P 5.5, disputed")
        << QStringList{"M56x5.5"} << "f2"
        << "  ISO 4755 (g2 max); P = 5.5 (gw_zewn.dan); wartość sporna: 17.5 mm; reguła g2 = 3·P "
           "normy ISO 4755 daje 16.5 mm";
    QTest::newRow("bolt undercut at P 0.2") << QStringList{"M1x0.2"} << "df"
                                            << "  ISO 4755 nie podaje podcięcia dla P = 0.2";
    QTest::newRow("nut long run-out")
        << QStringList{"M12x1.5", "--internal", "--run-out", "long"} << "y"
        << "  GB/T 3-1997 nie podaje długiego wybiegu y dla P = 1.5";
  }
  void namesTheStandardBehindEveryValue() {
    QFETCH(QStringList, args);
    QFETCH(QString, name);
    QFETCH(QString, source);
    const Run run = Lookup(args);
    QCOMPARE(run.status, 0);
    QCOMPARE(SourceLine(run.out, name), source);
  }

  void putsTheStandardsAndDisputesInJson() {
    const auto json = [](const QStringList& args, const QString& folder = VELKARO_RUNTIME_DIR) {
      return QJsonDocument::fromJson(Lookup(args + QStringList{"--json"}, folder).out.toUtf8())
          .object();
    };
    const QJsonObject bolt = json({"M12x1.5"});
    QCOMPARE(bolt["sources"]["x"].toString(), QString("ISO 3508"));
    QCOMPARE(bolt["sources"]["df"].toString(), QString("ISO 4755"));
    QCOMPARE(bolt["disputed"].toObject(), QJsonObject());
    const QJsonObject nut = json({"M12x1.5", "--internal"});
    QCOMPARE(nut["sources"]["y"].toString(), QString("GB/T 3-1997"));
    QCOMPARE(nut["sources"]["e"].toString(), QString("DIN 76-1"));
    QCOMPARE(nut["sources"]["Df"].toString(), QString("DIN 76-1, forma C"));
    QCOMPARE(nut["sources"]["f2"].toString(), QString("DIN 76-1, forma C"));
    const QJsonObject disputed = json({"M12x1.75", "--internal", "--aef", "short"});
    QCOMPARE(disputed["f2"].toDouble(), 6.4);
    QCOMPARE(disputed["disputed"]["f2"]["other"].toDouble(), 6.1);
    QCOMPARE(disputed["disputed"]["f2"]["text"].toString(),
             QString("wartość sporna: 6.4 mm; inny przedruk normy podaje 6.1 mm"));
    QCOMPARE(disputed["disputed"].toObject().size(), 1);
    QVERIFY(!json({"M300x8"}).contains("sources"));  // the formulas rest on no table
  }

  // A table that is not the one the sources file describes, or a sources
  // file that is not whole, gives the values alone, and no word of it.
  void fallsBackWhenTheSourcesDoNotDescribeTheTables_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("boltKnown");
    QTest::newRow("one byte of the nut table") << "gw_wewn.dan" << true;
    QTest::newRow("the nut table one byte longer") << "gw_wewn.dan+" << true;
    QTest::newRow("the sources file cut short") << "zrodla.txt-" << false;
    QTest::newRow("the sources file's first line") << "zrodla.txt" << false;
    QTest::newRow("the sources file empty") << "zrodla.txt0" << false;
    QTest::newRow("no sources file") << "zrodla.txt!" << false;
  }
  void fallsBackWhenTheSourcesDoNotDescribeTheTables() {
    QFETCH(QString, edit);
    QFETCH(bool, boltKnown);
    QTemporaryDir dir;
    CopyBuilt(dir.path(), {"metryczne.dan", "gw_zewn.dan", "gw_wewn.dan", "zrodla.txt"});
    const QChar how = edit.back();
    const QString name = QString(edit).remove(QRegularExpression("[-+0!]$"));
    QFile file(dir.path() + "/" + name);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (how == '+')
      bytes += '\0';
    else if (how == '-')
      bytes.chop(40);
    else if (how == '0')
      bytes.clear();
    else
      bytes[5] = char(bytes[5] ^ 1);
    QVERIFY(file.resize(0));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    if (how == '!') QVERIFY(QFile::remove(file.fileName()));

    const Run nut = Lookup({"M12x1.75", "--internal", "--aef", "short"}, dir.path());
    QCOMPARE(nut.err, QString());
    QCOMPARE(nut.status, 0);
    QCOMPARE(nut.out,
             QString("y = 7 mm\ne = 5.2 mm\nDf = 12.5 mm\nf1 = 4.3 mm\nf2 = 6.4 mm\nR = 1 mm\n"));
    const QJsonObject json =
        QJsonDocument::fromJson(
            Lookup({"M12x1.75", "--internal", "--json"}, dir.path()).out.toUtf8())
            .object();
    QVERIFY(!json.contains("sources"));
    QVERIFY(!json.contains("disputed"));
    const Run bolt = Lookup({"M12x1.5"}, dir.path());
    QCOMPARE(bolt.status, 0);
    QCOMPARE(SourceLine(bolt.out, "x") == "  ISO 3508; P = 1.5 (gw_zewn.dan)", boltKnown);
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
