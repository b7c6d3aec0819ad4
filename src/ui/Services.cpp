/*
 * Real services behind services(): message boxes and file dialogs, modal screens, the desktop's
 * opener, printing through the loaded print module, and silence for sound. Each dialog is parented
 * to the active modal widget, or else the active window. The objects are function-local statics
 * that live until exit, and services() returns a modifiable reference, so a test can replace any
 * pointer.
 */
#include "ui/Services.h"

#include "ui/Icons.h"
#include "ui/PrintModule.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace cal {
namespace {

// A modal dialog that is running comes first, so a message raised from inside it is parented to
// it; null when no window of the program is active.
QWidget* activeWindow() { return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow(); }

class QtDialogs final : public Dialogs {
public:
    void message(Kind kind, const QString& text) override {
        QMessageBox box(activeWindow());
        box.setWindowTitle(QStringLiteral(" Calvetra 4.0"));
        box.setText(text);
        switch (kind) {
        case Kind::Information: setMessagePicture(box, "dialog-information"); break;
        case Kind::Warning: setMessagePicture(box, "dialog-warning"); break;
        case Kind::Error: setMessagePicture(box, "dialog-error"); break;
        case Kind::Plain: box.setIcon(QMessageBox::NoIcon); break;
        }
        // The result of exec is not read, so whichever of OK and Cancel is pressed makes no
        // difference.
        box.setStandardButtons(kind == Kind::Plain ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
    }
    bool question(const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral(" Calvetra 4.0"), text, QMessageBox::Yes | QMessageBox::No,
                        activeWindow());
        setMessagePicture(box, "dialog-question");
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() != QMessageBox::No;
    }
    int choose(const QString& text, const QStringList& buttons) override {
        QMessageBox box(QMessageBox::Warning, QStringLiteral(" Calvetra 4.0"), text, QMessageBox::NoButton,
                        activeWindow());
        QList<QAbstractButton*> added;
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const bool last = i + 1 == buttons.size();
            // The first button accepts, the last rejects and those between are actions; a single
            // button is both first and last and gets the reject role.
            QPushButton* b = box.addButton(buttons[i], last ? QMessageBox::RejectRole
                                                       : i == 0 ? QMessageBox::AcceptRole
                                                                : QMessageBox::ActionRole);
            if (last) {
                box.setDefaultButton(b);
                box.setEscapeButton(b);
            }
            added << b;
        }
        box.exec();
        // With no button pressed, clickedButton matches none of those added, indexOf gives -1 and
        // the last index is returned instead; an empty list then gives -1.
        const qsizetype pressed = added.indexOf(box.clickedButton());
        return int(pressed < 0 ? buttons.size() - 1 : pressed);
    }
    QString chooseFile(const QString& title, const QString& filter) override {
        return QFileDialog::getOpenFileName(activeWindow(), title, QString(), filter);
    }
    QString chooseNewFile(const QString& title, const QString& filter, const QString& suggestedName) override {
        // Starts in the user's documents folder with the suggested name filled in.
        QFileDialog chooser(activeWindow(), title,
                            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(suggestedName),
                            filter);
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setFileMode(QFileDialog::AnyFile);
        // A name typed without its extension gets the one of the kind of file ("*.zip": zip).
        chooser.setDefaultSuffix(QFileInfo(suggestedName).suffix());
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
        return chooser.selectedFiles().constFirst();
    }
};

class QtScreens final : public Screens {
public:
    int exec(QDialog* screen) override { return screen->exec(); }
};

class DesktopShell final : public Shell {
public:
    bool open(const QString& target) override {
        // Only text with a scheme separator or a mailto: prefix is opened as an address; anything
        // else, relative paths included, is taken as a local file.
        const bool address = target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"));
        return QDesktopServices::openUrl(address ? QUrl(target) : QUrl::fromLocalFile(target));
    }
};

class ModulePrinting final : public Printing {
public:
    void print(const Report& report) override {
        if (const PrintModule* module = printModuleOrSay()) module->print(report, activeWindow());
    }
    void preview(const Report& report) override {
        if (const PrintModule* module = printModuleOrSay()) {
            // The caller owns the preview; it runs through screens(), so a test's service can
            // answer, and unique_ptr deletes it afterwards.
            const std::unique_ptr<QDialog> screen(module->preview(report, activeWindow()));
            screens().exec(screen.get());
        }
    }
};

class Silence final : public Sound {
public:
    void play(const QString&) override {}
    void stop() override {}
};

}  // namespace

Sound& sound() {
    static Silence silence;
    // An installed sound service is used; otherwise the static Silence ignores every call.
    return services().sound ? *services().sound : silence;
}

Services& services() {
    static QtDialogs dialogs;
    static QtScreens screens;
    static DesktopShell shell;
    static ModulePrinting printing;
    // Sound stays null here; sound() covers that case.
    static Services current{&dialogs, &screens, &shell, &printing};
    return current;
}

}  // namespace cal
