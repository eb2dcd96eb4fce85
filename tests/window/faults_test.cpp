// Faults a user meets: each data file and drawing in turn missing, empty,
// cut short, a folder, or unreadable. The window runs a user's whole tour
// through it, shows the exact message where the file is needed, and keeps
// every other feature working.

#include <unistd.h>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

#include "main.h"
#include "windowfixture.h"

using velkaro::test::DataFolder;
using velkaro::test::ErrorBoxWatcher;

namespace {

enum class Fault { Missing, Empty, Cut, Folder, Unreadable };

// Where in the tour each file is first needed.
QString StepNeeding(const QString& file) {
  if (file == "metryczne.dan" || file == "zewn1.bmp") return "start";
  if (file == "gw_zewn.dan") return "bolt pitch";
  if (file == "zewn2.bmp") return "bolt undercut";
  if (file == "wewn2.bmp") return "nut undercut";
  if (file == "gw_wewn.dan") return "nut pitch";
  return "nut run-out";
}

QString SystemText(int error) {
  QString text = QString::fromLocal8Bit(std::strerror(error));
  if (text.endsWith('.')) text.chop(1);
  return text;
}

QString ExpectedMessage(const QString& file, Fault fault, const QString& path) {
  if (file.endsWith(".dan")) {
    switch (fault) {
      case Fault::Missing: return "File not found.";
      case Fault::Empty:
      case Fault::Cut: return "Read beyond end of file.";
      case Fault::Folder:
      case Fault::Unreadable: return "File access denied.";
    }
  }
  const auto cannotOpen = [&](int error) {
    return QString("Cannot open file \"%1\". %2.").arg(path, SystemText(error));
  };
  switch (fault) {
    case Fault::Missing: return cannotOpen(ENOENT);
    case Fault::Empty: return {};  // an empty picture, no error
    case Fault::Cut: return "Stream read error.";
    case Fault::Folder: return cannotOpen(EISDIR);
    case Fault::Unreadable: return cannotOpen(EACCES);
  }
  return {};
}

}  // namespace

class FaultsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> m_form;

  template <typename T = QWidget>
  T* Find(const char* name) const {
    return m_form->findChild<T*>(name);
  }
  QStringList Results() const {
    QStringList texts;
    for (const char* name : {"Label5", "Label6", "Label7", "Label8"})
      texts << Find<QLabel>(name)->text();
    return texts;
  }
  bool ClickPitch(const QString& pitch) {
    auto* list = Find<QListWidget>("ListBox1");
    const auto items = list->findItems(pitch, Qt::MatchExactly);
    if (items.isEmpty()) return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.front()).center());
    return true;
  }
  static QString Sep(QString text) { return text.replace(u',', QLocale::system().decimalPoint()); }

 private slots:
  void initTestCase() { QApplication::setKeyboardInputInterval(50); }

  void aFaultEndsInItsMessageAndNothingElse_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fault");
    const char* faultNames[] = {"missing", "empty", "cut", "a folder", "unreadable"};
    for (const QString& file : velkaro::test::kDataFiles)
      for (int f = 0; f < 5; ++f)
        QTest::addRow("%s %s", qPrintable(file), faultNames[f]) << file << f;
  }

  void aFaultEndsInItsMessageAndNothingElse() {
    QFETCH(QString, file);
    QFETCH(int, fault);
    const auto kind = static_cast<Fault>(fault);
    if (kind == Fault::Unreadable && geteuid() == 0) QSKIP("root reads every file: run as a user");
    DataFolder data;
    const QByteArray whole = data.read(file);
    data.remove(file);
    switch (kind) {
      case Fault::Missing: break;
      case Fault::Empty: data.write(file, ""); break;
      case Fault::Cut:
        data.write(file, whole.left(file.endsWith(".dan") ? 20 : whole.size() / 2));
        break;
      case Fault::Folder: QDir(data.path("")).mkdir(file); break;
      case Fault::Unreadable:
        data.write(file, whole);
        QFile::setPermissions(data.path(file), {});
        break;
    }

    // The tour: a bolt's run-out and undercut, then a nut's, for M12 x 1,5.
    ErrorBoxWatcher errors;
    QStringList errorSteps;
    std::size_t seen = 0;
    const auto step = [&](const QString& name) {
      QTest::qWait(20);
      for (; seen < errors.shown().size(); ++seen)
        errorSteps << name + ": " + errors.shown()[seen].text;
    };
    m_form = OpenForm1();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    step("start");
    auto* combo = Find<QComboBox>("ComboBox1");
    const bool sizes = combo->count() > 0;
    if (sizes) {
      combo->setFocus();
      QTest::keyClicks(combo, "12");
      QVERIFY(ClickPitch("1.5"));
    }
    step("bolt pitch");
    const QStringList bolt = Results();
    QTest::mouseClick(Find("RadioButton4"), Qt::LeftButton);
    step("bolt undercut");
    QTest::mouseClick(Find("RadioButton2"), Qt::LeftButton);
    step("nut undercut");
    if (sizes) QVERIFY(ClickPitch("1.5"));
    step("nut pitch");
    const QStringList nut = Results();
    QTest::mouseClick(Find("RadioButton3"), Qt::LeftButton);
    step("nut run-out");

    const QString message = ExpectedMessage(file, kind, data.path(file));
    QCOMPARE(errorSteps,
             message.isEmpty() ? QStringList() : QStringList{StepNeeding(file) + ": " + message});

    // Everything that does not need the broken file works as always.
    if (file != "metryczne.dan") {
      if (file != "gw_zewn.dan")
        QCOMPARE(bolt.mid(0, 2), QStringList({Sep("3,8 mm"), Sep("4,5 mm")}));
      if (file != "gw_wewn.dan")
        QCOMPARE(nut, QStringList({Sep("12,5 mm"), "6 mm", Sep("7,8 mm"), Sep("0,8 mm")}));
    }
    if (file != "wewn1.bmp") {
      QCOMPARE(Find<QLabel>("Label1")->text(), QString("y = "));
      QVERIFY(!Find<QLabel>("Image1")->pixmap().isNull());
    }
    QVERIFY(m_form->isVisible() && m_form->isEnabled());
    m_form.reset();
    QFile::setPermissions(data.path(file), QFile::ReadOwner | QFile::WriteOwner);
  }
};

QTEST_MAIN(FaultsTest)
#include "faults_test.moc"
