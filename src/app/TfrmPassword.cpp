/*
 * Builds the login and change-password windows and checks what is typed in them against the
 * password stored in the program folder. Both read the stored password afresh on every attempt and
 * report through plainMessage. The login only emits loggedIn, exitRequested or
 * changePasswordRequested and leaves routing to its receiver. The change window writes the new
 * password and emits closed whenever it closes. Each OK button is enabled only while its fields
 * hold more than blanks.
 */
#include "app/TfrmPassword.h"

#include "core/Password.h"
#include "core/ProgramFolder.h"
#include "core/Text.h"
#include "screens/TfrmSplash.h"
#include "ui/Icons.h"
#include "ui/KeyRules.h"
#include "ui/Services.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace cal {
namespace {

const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");
const QString kReadError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");
const QString kWrongOld = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. "
    "E' necessario reinserire entrambi i valori.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");
const QString kChangeError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");

// Object names are how other code finds these widgets; Application::start looks up txtPassword.
QLineEdit* maskedEdit(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// Enter in the password field presses OK when it is enabled.
class EnterPresses : public QObject {
    Q_OBJECT
public:
    EnterPresses(QObject* parent, QPushButton* target) : QObject(parent), target_(target) {}
    // Return and Enter are swallowed even while OK is disabled, so the line edit never sees them.
    // Every other event passes through.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (target_->isEnabled()) target_->click();
        return true;
    }

private:
    QPushButton* target_;
};

// A picture of the login at its size on an ordinary screen, or from the file of twice as many
// dots on a screen scaled by 150 % or more, where the first would be enlarged and blurred.
QPixmap sharpPicture(const QString& single, const QString& twice) {
    // At a ratio of 1.25 the single picture is used as it is. At 1.5 or 2, the double one is
    // marked as ratio 2, so it takes the single picture's layout size with two dots per logical
    // pixel.
    if (qGuiApp->devicePixelRatio() < 1.5) return programPicture(single);
    QPixmap picture = programPicture(twice);
    picture.setDevicePixelRatio(2);
    return picture;
}

}  // namespace

TfrmPassword::TfrmPassword(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmPassword"));
    setWindowTitle(QStringLiteral(" Calvetra 4.0 - Autenticazione"));
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    // The logo at the size it is shown, so that nothing is scaled while the login is made, and
    // as bare pixels, so that nothing is decoded either (the two pictures in PNG cost the start
    // more than a third of a millisecond).
    logo->setPixmap(
        sharpPicture(QStringLiteral(":/images/calvetra_64.rgba"), QStringLiteral(":/images/calvetra.png")));
    // The product's name in large bold letters, as a picture (tools/maketitle.cpp): it spares the
    // login a second font for the text, with its engine, shaping and painting.
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("imgTitolo"));
    title->setPixmap(
        sharpPicture(QStringLiteral(":/images/calvetra_title.rgba"), QStringLiteral(":/images/calvetra_title@2x.png")));
    // The title is only a picture, so its text is given here for screen readers.
    title->setAccessibleName(QStringLiteral("Calvetra 4.0"));
    // Colours set directly: a style sheet would cost the first screen a style engine.
    auto* subtitle = new QLabel(QString::fromUtf8(kProductDescription), this);
    subtitle->setObjectName(QStringLiteral("lblDescrizione"));
    QPalette grey = subtitle->palette();
    grey.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
    subtitle->setPalette(grey);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    auto* header = new QHBoxLayout;
    header->addWidget(logo);
    header->addSpacing(8);
    header->addLayout(titles, 1);
    auto* prompt = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    prompt->setObjectName(QStringLiteral("lblRigo05"));
    cmdOK_ = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    auto* cmdEsci = button(QStringLiteral("cmdEsci"), QStringLiteral("Esci"), this);
    auto* change = button(QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia password"), this);
    // OK stays disabled until updateOk sees a non-blank password.
    cmdOK_->setEnabled(false);
    // Application::start searches for this object name to build the launcher at the first key.
    // Under another name, the launcher waits until login.
    txtPassword_ = maskedEdit(QStringLiteral("txtPassword"), this);
    txtPassword_->setAccessibleName(QStringLiteral("Password"));
    prompt->setBuddy(txtPassword_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(change);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdEsci);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addLayout(header);
    layout->addSpacing(12);
    layout->addWidget(prompt);
    layout->addWidget(txtPassword_);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    // Unlike textEdited, textChanged also fires on clear(), so reset() disables OK again.
    connect(txtPassword_, &QLineEdit::textChanged, this, &TfrmPassword::updateOk);
    txtPassword_->installEventFilter(new EnterPresses(this, cmdOK_));
    connect(cmdOK_, &QPushButton::clicked, this, &TfrmPassword::tryLogin);
    // Closing by this button or by the title bar reaches closeEvent, which emits exitRequested.
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::close);
    connect(change, &QPushButton::clicked, this, &TfrmPassword::changePasswordRequested);
}

// "   " leaves OK disabled, while " a " enables it.
void TfrmPassword::updateOk() { cmdOK_->setEnabled(!trimmed(txtPassword_->text()).isEmpty()); }

// The file is read on every try, so a password just changed holds at once. A read failure keeps
// the typed text.
void TfrmPassword::tryLogin() {
    const auto stored = readStoredPassword(programFolder());
    if (!stored) {
        plainMessage(kReadError);
        return;
    }
    // The typed text is normalised before comparing. An empty stored password accepts nothing.
    if (*stored == normalisePassword(txtPassword_->text()) && !stored->isEmpty()) {
        emit loggedIn();
        return;
    }
    plainMessage(kWrongPassword);
    reset();
}

// Clearing also disables OK through textChanged.
void TfrmPassword::reset() {
    txtPassword_->clear();
    txtPassword_->setFocus(Qt::OtherFocusReason);
}

// Focus is set on every show, including the return from the change window.
void TfrmPassword::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    txtPassword_->setFocus(Qt::OtherFocusReason);
}

// Emitted after the base handling; Application connects it to quit().
void TfrmPassword::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit exitRequested();
}

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
    txtPasswordOld_ = maskedEdit(QStringLiteral("txtPasswordOld"), this);
    txtPasswordNew_ = maskedEdit(QStringLiteral("txtPasswordNew"), this);
    txtConferma_ = maskedEdit(QStringLiteral("txtConferma"), this);
    cmdOK_ = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    auto* cmdEsci = button(QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), this);
    cmdOK_->setEnabled(false);
    cmdOK_->setAutoDefault(false);

    auto* form = new QFormLayout;
    // Each label is its field's buddy and gives it its accessible name.
    const std::pair<QLineEdit*, const char*> rows[] = {
        {txtPasswordOld_, "Vecchia password:"}, {txtPasswordNew_, "Nuova password:"}, {txtConferma_, "Conferma nuova password:"}};
    for (const auto& [edit, text] : rows) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(edit);
        edit->setAccessibleName(label->text());
        form->addRow(label, edit);
        connect(edit, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOk);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdEsci);
    // A heading that says what the screen is for.
    auto* heading = new QLabel(QStringLiteral("Cambia password"), this);
    heading->setObjectName(QStringLiteral("lblTitolo"));
    QFont headingFont = heading->font();
    // A 9 pt font becomes 12.6 pt, in bold.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto* prompt = new QLabel(
        QStringLiteral("Immettere la password attuale e due volte la nuova password, poi premere OK."), this);
    prompt->setObjectName(QStringLiteral("lblIstruzioni"));
    prompt->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(prompt);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    enterChain({txtPasswordOld_, txtPasswordNew_, txtConferma_});
    connect(cmdOK_, &QPushButton::clicked, this, &TfrmCambiaPassword::change);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::close);
}

// All three fields must hold more than blanks.
void TfrmCambiaPassword::updateOk() {
    cmdOK_->setEnabled(!trimmed(txtPasswordOld_->text()).isEmpty() && !trimmed(txtPasswordNew_->text()).isEmpty() &&
                       !trimmed(txtConferma_->text()).isEmpty());
}

// The checks run in order: reading the file, the normalised old password, then the trimmed
// confirmation, and only then the write. The first failure shows its message and stops.
void TfrmCambiaPassword::change() {
    const auto stored = readStoredPassword(programFolder());
    if (!stored) {
        plainMessage(kChangeError);
        return;
    }
    if (*stored != normalisePassword(txtPasswordOld_->text())) {
        plainMessage(kWrongOld);
        txtPasswordOld_->clear();
        txtPasswordOld_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // "abc " confirms "abc". On a mismatch both new fields are emptied and the new one gets focus.
    if (trimmed(txtPasswordNew_->text()) != trimmed(txtConferma_->text())) {
        plainMessage(kNotConfirmed);
        txtPasswordNew_->clear();
        txtConferma_->clear();
        txtPasswordNew_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The untrimmed new text is written. Written closes the window, and its closed() brings back
    // the login. Refused empties the new fields. WritingError keeps everything as typed.
    switch (writeStoredPassword(programFolder(), txtPasswordNew_->text())) {
    case PasswordWrite::Written:
        plainMessage(kChanged);
        close();
        return;
    case PasswordWrite::Refused:
        plainMessage(QStringLiteral("Attenzione: la nuova password può contenere al massimo 255 caratteri, "
                                    "scelti tra lettere, cifre e simboli dell'alfabeto latino."));
        txtPasswordNew_->clear();
        txtConferma_->clear();
        txtPasswordNew_->setFocus(Qt::OtherFocusReason);
        return;
    case PasswordWrite::WritingError:
        plainMessage(kChangeError);
        return;
    }
}

// Every show empties all three fields, so nothing from an earlier visit remains.
void TfrmCambiaPassword::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    txtPasswordOld_->clear();
    txtPasswordNew_->clear();
    txtConferma_->clear();
    txtPasswordOld_->setFocus(Qt::OtherFocusReason);
}

// Emitted for any close: Chiudi, a completed change or the title bar.
void TfrmCambiaPassword::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace cal

#include "TfrmPassword.moc"
