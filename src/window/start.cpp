#include "start.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QResource>
#include <QTranslator>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "commandline.h"

namespace {

// The icon from its pixels of every size, as the build rendered them: a
// square of premultiplied 32-bit words, set as they are.
QIcon ProgramIcon() {
  constexpr qint64 kWordBytes = 4;
  QIcon icon;
  for (QDirIterator pictures(QStringLiteral(":/icon")); pictures.hasNext();) {
    const QResource pixels(pictures.next());
    const auto side = static_cast<int>(std::lround(std::sqrt(pixels.size() / kWordBytes)));
    if (side * side * kWordBytes != pixels.size()) continue;
    const QImage image(pixels.data(), side, side, side * static_cast<int>(kWordBytes),
                       QImage::Format_ARGB32_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

// The translation SpeakQtIn loaded, found again by this name among the
// application's children.
constexpr const char* kQtTranslation = "QtTranslation";

}  // namespace

velkaro::Language LanguageOfEnvironment() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string_view(value ? value : "");
  };
  return velkaro::LanguageOfLocale({.language = variable("LANGUAGE"),
                                    .all = variable("LC_ALL"),
                                    .messages = variable("LC_MESSAGES"),
                                    .lang = variable("LANG")});
}

void SpeakQtIn(velkaro::Language language) {
  delete QCoreApplication::instance()->findChild<QTranslator*>(kQtTranslation,
                                                               Qt::FindDirectChildrenOnly);
  // Polish too: the window's design is Polish, and so should its dialogs be.
  auto* translation = new QTranslator(QCoreApplication::instance());
  translation->setObjectName(kQtTranslation);
  const auto code = velkaro::LanguageCode(language);
  if (translation->load(QStringLiteral("qtbase_") + QString::fromLatin1(code.data(), code.size()),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translation);
  else
    delete translation;
}

std::unique_ptr<TForm1> StartProgram(velkaro::Language language) {
  // The desktop finds the menu entry, and with it the icon, by this name;
  // the window carries the same icon where no desktop looks it up. Set
  // before the window is made, it is on the window when it first maps.
  QGuiApplication::setDesktopFileName(QStringLiteral(VELKARO_APP_ID));
  QApplication::setWindowIcon(ProgramIcon());
  SpeakQtIn(language);
  return OpenForm1(language);
}

int RunProgram(int argc, char** argv, void (*started)(QWidget& window)) {
  const auto desktopLanguage = LanguageOfEnvironment();
  const auto line = velkaro::ReadCommandLine(argc, argv, std::cout, std::cerr, desktopLanguage);
  if (line.status) return *line.status;
  QApplication application(argc, argv);
  const auto window = StartProgram(line.language.value_or(desktopLanguage));
  if (started) started(*window);
  return application.exec();
}
