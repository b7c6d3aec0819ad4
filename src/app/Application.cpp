/*
 * Owns every window of the program and moves the user between them. The constructor builds the
 * login and wires its signals, and start() shows it. The launcher, the change window, archive
 * screens, year menus and other screens are each built on first request, kept by object name and
 * afterwards only shown or hidden. A route that finds nothing falls back to the launcher. ending_,
 * set by quit() and by the destructor, makes the closed and routed handlers return early.
 */
#include "app/Application.h"

#include "app/TfrmAvvio.h"
#include "app/TfrmPassword.h"
#include "screens/ArchiveScreen.h"
#include "screens/Catalog.h"
#include "screens/YearMenu.h"
#include "ui/Icons.h"
#include "ui/Regional.h"
#include "ui/Resources.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QTimer>

namespace cal {

Application::Application() {
    initResources();
    applyRegionalSettings();
    // Hiding the login, or any other window, therefore does not end the program; it ends through
    // quit().
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Calvetra"));
    QApplication::setWindowIcon(programLogo());
    // The password file is the installation's: without it no password is accepted.
    login_ = std::make_unique<TfrmPassword>();
    connect(login_.get(), &TfrmPassword::exitRequested, this, &Application::quit);
    // The launcher is shown before the login is hidden, so one window stays visible throughout.
    connect(login_.get(), &TfrmPassword::loggedIn, this, [this] {
        showFull(launcher());
        login_->hide();
    });
    connect(login_.get(), &TfrmPassword::changePasswordRequested, this, [this] {
        showCentred(changePassword());
        login_->hide();
    });
}

void Application::quit() {
    // A second exit request returns at once.
    if (ending_) return;
    ending_ = true;
    QApplication::quit();
}

TfrmAvvio* Application::launcher() {
    if (launcher_) return launcher_.get();
    launcher_ = std::make_unique<TfrmAvvio>();
    connect(launcher_.get(), &TfrmAvvio::exitRequested, this, &Application::quit);
    for (const LauncherEntry& e : launcherEntries()) {
        // In preparation: the entry stays disabled.
        if (e.screen ? !findOtherScreen(e.screen) : (!e.archive || !findArchive(e.archive))) continue;
        // The entry is captured by reference, so the entries from launcherEntries() must stay in
        // place as long as the launcher does.
        launcher_->setEntry(QString::fromLatin1(e.entry), [this, &e] { openFromLauncher(e); });
    }
    return launcher_.get();
}

Application::~Application() {
    // Archive screens first: closing them at exit must not route to the launcher.
    ending_ = true;
    archives_.clear();
    menus_.clear();
    others_.clear();
}

// The connection fires once, and the zero-delay timer builds the launcher after the first key has
// been handled. If no child is named txtPassword, the launcher waits until it is first asked for.
void Application::start() {
    // The launcher is built while the user types the password, at the first key: building it
    // before would only delay the login and hold its memory for a user who never gets past it.
    if (auto* password = login_->findChild<QLineEdit*>(QStringLiteral("txtPassword")))
        connect(password, &QLineEdit::textEdited, this, [this] { QTimer::singleShot(0, this, [this] { launcher(); }); },
                Qt::SingleShotConnection);
    showCentred(login_.get());
}

TfrmCambiaPassword* Application::changePassword() {
    // The change window is built once. Each time it closes, the login comes back with an empty,
    // focused field.
    if (!change_) {
        change_ = std::make_unique<TfrmCambiaPassword>();
        connect(change_.get(), &TfrmCambiaPassword::closed, this, [this] {
            showCentred(login_.get());
            login_->reset();
        });
    }
    return change_.get();
}

ArchiveScreen* Application::archive(std::string_view objectName) {
    // With std::less<> the string_view is looked up without making a std::string. A name with no
    // module returns nullptr and is not cached.
    if (auto it = archives_.find(objectName); it != archives_.end()) return it->second.get();
    const ArchiveModule* module = findArchive(objectName);
    if (!module) return nullptr;
    ArchiveScreen* screen = module->create();
    archives_.emplace(std::string(objectName), std::unique_ptr<ArchiveScreen>(screen));
    connect(screen, &ArchiveScreen::closed, this, [this, screen] {
        if (ending_) return;
        showFull(launcher());
        screen->hide();
    });
    return screen;
}

YearMenu* Application::yearMenu(std::string_view objectName) {
    if (auto it = menus_.find(objectName); it != menus_.end()) return it->second.get();
    const LauncherEntry* entry = nullptr;
    for (const LauncherEntry& e : launcherEntries())
        if (e.yearMenu && objectName == e.yearMenu->objectName) entry = &e;
    if (!entry) return nullptr;
    auto* menu = new YearMenu(*entry->yearMenu);
    menus_.emplace(std::string(objectName), std::unique_ptr<YearMenu>(menu));
    const char* archiveName = entry->archive;
    if (archiveName) menu->setArchive([this, archiveName] { return archive(archiveName); });
    // The menu's keyword opens its archive and otherKeyword opens the other screen. Anything else,
    // or a window that cannot be created, shows the launcher.
    connect(menu, &YearMenu::routed, this, [this, menu, archiveName](const QString& keyword) {
        if (ending_) return;
        const YearMenuTexts& texts = menu->texts();
        QWidget* screen = nullptr;
        if (archiveName && keyword == QLatin1String(texts.keyword)) screen = archive(archiveName);
        else if (texts.otherScreen && keyword == QLatin1String(texts.otherKeyword)) screen = otherScreen(texts.otherScreen);
        showFull(screen ? screen : launcher());
        menu->hide();
    });
    return menu;
}

QWidget* Application::otherScreen(std::string_view objectName) {
    if (auto it = others_.find(objectName); it != others_.end()) return it->second.get();
    const OtherScreen* other = findOtherScreen(objectName);
    if (!other) return nullptr;
    QWidget* screen = other->create();
    others_.emplace(std::string(objectName), std::unique_ptr<QWidget>(screen));
    // Such screens say that the user left them with a closed() signal, as archive screens do; a
    // menu says instead which screen comes next with routed(QString).
    const QMetaObject* meta = screen->metaObject();
    // The screen is a plain QWidget, so its signals are looked up on its meta-object and connected
    // by signature.
    if (meta->indexOfSignal("closed()") >= 0) connect(screen, SIGNAL(closed()), this, SLOT(otherScreenClosed()));
    if (meta->indexOfSignal("routed(QString)") >= 0)
        connect(screen, SIGNAL(routed(QString)), this, SLOT(otherScreenRouted(QString)));
    return screen;
}

void Application::otherScreenRouted(const QString& name) {
    if (ending_) return;
    auto* menu = qobject_cast<QWidget*>(sender());
    const std::string target = name.toStdString();
    QWidget* next = nullptr;
    // A name is tried first as an archive, then as another screen. An empty or unknown name shows
    // the launcher. Called directly, sender() is null and nothing is hidden.
    if (!target.empty()) next = archive(target);
    if (!next && !target.empty()) next = otherScreen(target);
    showFull(next ? next : launcher());
    if (menu) menu->hide();
}

void Application::otherScreenClosed() {
    if (ending_) return;
    if (auto* screen = qobject_cast<QWidget*>(sender())) screen->hide();
    showFull(launcher());
}

int Application::screensCreated() const {
    // Two archives, one year menu and the change window count 2 + 1 + 0 + 1 = 4.
    return int(archives_.size() + menus_.size() + others_.size()) + (change_ ? 1 : 0);
}

void Application::openFromLauncher(const LauncherEntry& entry) {
    // A screen name comes before a year menu, and a year menu before an archive. If nothing is
    // created, the launcher stays as it is.
    QWidget* screen = entry.screen     ? otherScreen(entry.screen)
                      : entry.yearMenu ? static_cast<QWidget*>(yearMenu(entry.yearMenu->objectName))
                                       : static_cast<QWidget*>(archive(entry.archive));
    if (!screen) return;
    showFull(screen);
    launcher()->hide();
}

}  // namespace cal
