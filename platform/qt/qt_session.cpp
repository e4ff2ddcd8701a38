/*
 * Prepares the Qt process for the desktop session it runs in. It points D-Bus at the session's own
 * bus socket when the environment names no bus, and installs a French translator for Qt's own
 * texts.
 */
#include "platform/qt/qt_session.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::qt {

void UseOnlyTheSessionsBus() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // getuid gives the numeric user id; user 1000 gets /run/user/1000.
  if (runtime.isEmpty()) runtime = QStringLiteral("/run/user/%1").arg(getuid());
  qputenv("DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=%1/bus").arg(runtime).toLocal8Bit());
}

void SpeakFrench(QCoreApplication& application) {
  // Parented to the application, so it is freed with it even when the load fails and nothing is
  // installed.
  auto* translator = new QTranslator(&application);  // owned by the application
  if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

}  // namespace platform::qt
