// Attached files and the associated folder: the attachments folder, copying with the overwrite
// question, stored names that try to leave the folder, failed copies, the "Allega file" screen,
// the main document slot, and the client screen's attachment and folder commands.
#include "clients/ClientLayout.h"
#include "clients/TfrmCartella.h"
#include "clients/TfrmClienti.h"
#include "core/ProgramFolder.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "screens/TfrmAllegaCartella.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/FullDisk.h"
#include "testlib/ScreenHelpers.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace cal;
using Kind = Dialogs::Kind;

namespace {

// Compared character for character with the question the fake records, so the accented è, the \r\n
// breaks and the wording must match what the screen asks before it replaces a file of the same
// name.
const QString kOverwrite = QString::fromUtf8(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");
// Compared against the fake's chooserTitles, so this one string must match the prompt and the
// filter, joined by the bar, exactly as the screen passes them.
const QString kChooser = QStringLiteral("Selezionare il file da allegare:|Tutti i file (*.*)");
// The warning expected when the client screen's folder command runs before any record is saved; it
// is compared with the text of the fake's last message.
const QString kFolderWarning = QString::fromUtf8(
    "Attenzione: l'associazione di una cartella ad un cliente può avvenire soltanto dopo che la scheda è "
    "stata inserita in archivio.");

// Everything in a folder, hidden files included.
QStringList entries(const QString& folder) {
    // NoDotAndDotDot drops . and .., while Hidden and System keep any file a half-done copy could
    // leave, so comparing against an exact list also catches stray temporary files; QDir::Name
    // sorts the list so comparisons are stable, and a missing folder gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

template <typename T>
T* child(QWidget* parent, const QString& name) {
    T* w = parent->findChild<T*>(name);
    // Unlike click, a missing widget only prints a warning and yields null; callers that use the
    // pointer straight away rely on the widget being there.
    if (!w) qWarning("missing %s", qPrintable(name));
    return w;
}

void click(QWidget* parent, const QString& name) {
    QWidget* w = parent->findChild<QWidget*>(name);
    // QVERIFY inside a helper records the failure and returns from the helper alone, so the
    // calling test keeps running after it.
    QVERIFY2(w, qPrintable(name));
    // Qt ignores clicks on a disabled widget, so this check turns a silently lost click into a
    // failure; every click on an Open button therefore also asserts that the button is enabled.
    QVERIFY2(w->isEnabled(), qPrintable(name + " is disabled"));
    QTest::mouseClick(w, Qt::LeftButton);
}

}  // namespace

// Each test gets a fresh program folder, a separate directory for the user's source files and
// fresh fake services; a test scripts the fakes first, then clicks, then reads back what the fakes
// recorded.
class TestAttachments : public QObject {
    Q_OBJECT

    std::unique_ptr<caltest::ProgramFolder> folder;
    std::unique_ptr<QTemporaryDir> sources;  // the user's files, outside the program folder
    // As the tests use them: dialogs.files feeds the file chooser in order, with an empty queue
    // acting as a cancel, dialogs.answers feeds questions, the fakes record chooser titles,
    // questions, messages, opened paths and shown screen names, and screens.handlers holds
    // callbacks that drive the next modal screen.
    std::unique_ptr<caltest::FakeServices> fakes;

    // A file of the user's with these bytes.
    QString userFile(const QString& name, const QByteArray& bytes) {
        // Names may hold subfolders, as in docs/scan.pdf, so the parent folder is made first; a
        // failed write only warns, and it is the later byte comparison that fails.
        const QString path = sources->path() + '/' + name;
        QDir().mkpath(QFileInfo(path).path());
        if (!caltest::writeAll(path, bytes)) qWarning("cannot write %s", qPrintable(path));
        return path;
    }
    // Built from programFolder(), so it follows any setProgramFolder call made inside the test;
    // the concatenation expects the program folder path to end with a separator.
    QString stored(const QString& name) { return programFolder() + "Documenti_Allegati/" + name; }
    void putStored(const QString& name, const QByteArray& bytes) {
        // Making the folder here lets tests start from a stored file, leaving the creation of the
        // folder to the tests that browse into an empty program folder.
        QVERIFY(QDir().mkpath(attachmentsFolder()));
        QVERIFY(caltest::writeAll(stored(name), bytes));
    }
    // An attachment screen on the screen, in a mode, with values.
    std::unique_ptr<TfrmAllegaCartella> dialog(const QString& mode = "clienti", const AttachmentSlots& values = {}) {
        auto d = std::make_unique<TfrmAllegaCartella>();
        d->setMode(mode);
        d->setSlots(values);
        // Shown so that visibility, enabled state and mouse clicks behave as on a real screen; the
        // unique_ptr deletes the screen when the test ends.
        d->show();
        return d;
    }

private slots:
    void init() {
        folder = std::make_unique<caltest::ProgramFolder>();
        // Set before every test because some tests move it, as attachCreatesMissingParents does.
        setProgramFolder(folder->path());
        sources = std::make_unique<QTemporaryDir>();
        fakes = std::make_unique<caltest::FakeServices>();
    }
    void cleanup() {
        // Released in the reverse of the order init builds them.
        fakes.reset();
        sources.reset();
        folder.reset();
    }

    // --- Names and paths --------------------------------------------------------------

    void storedNameReducedToFileName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");  // empty: nothing usable
        QTest::newRow("plain") << "scan.pdf" << "scan.pdf";
        QTest::newRow("blanks around") << "  scan.pdf  " << "scan.pdf";
        // Every row that keeps a name keeps only its last path part, so climbing, absolute and
        // nested names all land in the attachments folder: ../../etc/passwd gives passwd.
        QTest::newRow("climbing") << "../../etc/passwd" << "passwd";
        QTest::newRow("absolute") << "/tmp/x" << "x";
        QTest::newRow("inner folder") << "sub/dir/atto.doc" << "atto.doc";
        QTest::newRow("accented") << QString::fromUtf8("ricevuta è.pdf") << QString::fromUtf8("ricevuta è.pdf");
        // A name whose last part is . or .., or that ends in a separator, is only a root, or is
        // empty or blank, has no usable file name and gives no path at all.
        QTest::newRow("parent") << ".." << "";
        QTest::newRow("current") << "." << "";
        QTest::newRow("ends in parent") << "a/b/.." << "";
        QTest::newRow("ends in separator") << "/etc/" << "";
        QTest::newRow("root") << "/" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
    }
    void storedNameReducedToFileName() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        const auto got = attachmentFileName(name);
        // value_or turns a missing result into an empty string, which matches the empty expected
        // column.
        QCOMPARE(got.value_or(QString()), file);
        const auto path = attachmentPath(name);
        // A path exists exactly when a usable file name does.
        QCOMPARE(path.has_value(), !file.isEmpty());
        if (path) {
            QCOMPARE(*path, folder->path() + "Documenti_Allegati/" + file);
            // The directory holding the result must be the cleaned attachments folder itself, so
            // no leftover part of the name can step outside it.
            QCOMPARE(QFileInfo(*path).absolutePath(), QDir::cleanPath(folder->path() + "Documenti_Allegati"));
        }
    }

    // A damaged or crafted record can only open what is inside the attachments folder.
    // The copy takes the name the record will give back (Windows-1252, 250 bytes), so the
    // stored name always finds its file.
    void attachedCopyTakesTheStoredName_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("name");
        // 250 characters is the stored width: a250 plus .docx is 255 characters and is cut to the
        // first 250, losing the extension; in the last row the 250th character is the blank before
        // x.pdf, so the cut name is then trimmed to 249 b's.
        const QString a250(250, u'a');
        QTest::newRow("accented") << QString::fromUtf8("città.pdf") << QString::fromUtf8("città.pdf");
        QTest::newRow("outside the code page") << QString::fromUtf8("Ωmega.pdf") << "?mega.pdf";
        // The emoji is one code point held as two UTF-16 units in QString, yet the expected name
        // has a single question mark in its place.
        QTest::newRow("outside the plane") << QString::fromUtf8("a😀.pdf") << "a?.pdf";
        QTest::newRow("255 characters") << a250 + ".docx" << a250;
        QTest::newRow("cut before a blank") << QString(249, u'b') + " x.pdf" << QString(249, u'b');
    }
    void attachedCopyTakesTheStoredName() {
        QFETCH(QString, chosen);
        QFETCH(QString, name);
        // The chooser will return this file; the field, the single file in the folder and that
        // file's bytes must all use the converted name.
        fakes->dialogs.files << userFile(chosen, "content");
        auto d = dialog();
        click(d.get(), "btnSfoglia01");
        const QString field = child<QLineEdit>(d.get(), "txtFile01")->text();
        QCOMPARE(field, name);
        QCOMPARE(entries(attachmentsFolder()), QStringList{name});
        QCOMPARE(caltest::readAll(stored(name)), QByteArray("content"));

        // Saved in a record and read back, the name opens that very copy.
        Record record(kClientLayout);
        // The record is built with the client layout, so setText and text apply that layout's
        // conversion and width; the name read back must equal the field's text.
        record.setText("lblFile01", field);
        const QString readBack = record.text("lblFile01");
        QCOMPARE(readBack, name);
        // The fake shell records the path it is handed, and the file must also exist there,
        // proving the copy and the stored name agree.
        openAttachment(readBack);
        QCOMPARE(fakes->shell.opened, QStringList{stored(name)});
        QVERIFY(QFileInfo::exists(fakes->shell.opened.first()));
    }

    void craftedNamesOpenOnlyInsideTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opened");  // empty: nothing opened
        QTest::newRow("climbing") << "../../etc/passwd" << "passwd";
        QTest::newRow("absolute") << "/tmp/x" << "x";
        QTest::newRow("program file") << "../Contatti.pro" << "Contatti.pro";
        QTest::newRow("parent only") << ".." << "";
        QTest::newRow("dot") << "." << "";
    }
    void craftedNamesOpenOnlyInsideTheFolder() {
        QFETCH(QString, name);
        QFETCH(QString, opened);
        AttachmentSlots values;
        // Index 1 is the second slot, which btnApri02 opens; for .. and . the click helper still
        // requires Open to be enabled, yet nothing reaches the shell.
        values.files[1] = name;
        auto d = dialog("clienti", values);
        click(d.get(), "btnApri02");
        QCOMPARE(fakes->shell.opened, opened.isEmpty() ? QStringList() : QStringList{stored(opened)});
    }

    // --- Attaching ------------------------------------------------------------------------

    void attachCreatesTheFolderAndCopies() {
        const QString source = userFile("docs/scan.pdf", "%PDF first");
        // Checked first so the test proves that Browse itself creates the attachments folder.
        QVERIFY(!QFileInfo::exists(programFolder() + "Documenti_Allegati"));
        fakes->dialogs.files << source;
        auto d = dialog();
        click(d.get(), "btnSfoglia02");
        QCOMPARE(fakes->dialogs.chooserTitles, QStringList{kChooser});
        QCOMPARE(child<QLineEdit>(d.get(), "txtFile02")->text(), QString("scan.pdf"));
        QCOMPARE(caltest::readAll(stored("scan.pdf")), QByteArray("%PDF first"));
        QCOMPARE(caltest::readAll(source), QByteArray("%PDF first"));  // the user's file stays
        QCOMPARE(entries(attachmentsFolder()), QStringList{"scan.pdf"});
        // A new file in an empty folder needs no question and raises no message.
        QVERIFY(fakes->dialogs.questions.isEmpty());
        QVERIFY(fakes->dialogs.messages.isEmpty());
        // Open follows the slot's name: only the second slot has one.
        QVERIFY(child<QPushButton>(d.get(), "btnApri02")->isEnabled());
        QVERIFY(!child<QPushButton>(d.get(), "btnApri01")->isEnabled());
        click(d.get(), "btnApri02");
        QCOMPARE(fakes->shell.opened, QStringList{stored("scan.pdf")});
    }

    void attachCreatesMissingParents() {
        // Several missing levels below the program folder; init sets the program folder again for
        // the next test.
        const QString deep = folder->path() + "non/ancora/creata/";
        setProgramFolder(deep);
        fakes->dialogs.files << userFile("a.txt", "abc");
        auto d = dialog();
        click(d.get(), "btnSfoglia01");
        QCOMPARE(caltest::readAll(deep + "Documenti_Allegati/a.txt"), QByteArray("abc"));
    }

    void overwriteQuestion_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QByteArray>("after");
        // The new content is longer than old, so a full match shows the whole file was replaced
        // and not just its first bytes.
        QTest::newRow("Yes replaces") << true << QByteArray("new content, longer than the old");
        QTest::newRow("No keeps") << false << QByteArray("old");
    }
    void overwriteQuestion() {
        QFETCH(bool, yes);
        QFETCH(QByteArray, after);
        putStored("scan.pdf", "old");
        fakes->dialogs.files << userFile("scan.pdf", "new content, longer than the old");
        fakes->dialogs.answers << yes;
        // Slot 1 starts as keep.pdf with the description note; the browse replaces the name
        // whatever the answer and leaves the description alone.
        auto d = dialog("clienti", {{"keep.pdf", "", ""}, {"note", "", ""}});
        click(d.get(), "btnSfoglia01");
        QCOMPARE(fakes->dialogs.questions, QStringList{kOverwrite});
        // Either way the slot now names the file of the folder.
        QCOMPARE(child<QLineEdit>(d.get(), "txtFile01")->text(), QString("scan.pdf"));
        QCOMPARE(child<QLineEdit>(d.get(), "txtDesc01")->text(), QString("note"));
        QCOMPARE(caltest::readAll(stored("scan.pdf")), after);
        QCOMPARE(entries(attachmentsFolder()), QStringList{"scan.pdf"});  // no temporary file left
        QVERIFY(fakes->dialogs.messages.isEmpty());
    }

    void attachingTheSameFileTwiceAsksTheSecondTime() {
        const QString source = userFile("scan.pdf", "same bytes");
        // The same source is queued twice, for slot 1 and then for slot 3.
        fakes->dialogs.files << source << source;
        auto d = dialog();
        click(d.get(), "btnSfoglia01");
        QVERIFY(fakes->dialogs.questions.isEmpty());
        click(d.get(), "btnSfoglia03");
        // Only the second copy finds a file of that name already in the folder, so the question
        // comes only then; the bytes are equal, so the content check holds whatever the answer.
        QCOMPARE(fakes->dialogs.questions, QStringList{kOverwrite});
        QCOMPARE(caltest::readAll(stored("scan.pdf")), QByteArray("same bytes"));
        QCOMPARE(child<QLineEdit>(d.get(), "txtFile03")->text(), QString("scan.pdf"));
    }

    // Two archives attaching different files of one name share the last copy.
    void twoArchivesShareTheLastCopy() {
        // Both sources are named scan.pdf but sit in different subfolders with different bytes.
        fakes->dialogs.files << userFile("first/scan.pdf", "first") << userFile("second/scan.pdf", "second");
        // The servizi and bonificiemessi modes share the one attachments folder, so the second
        // browse writes over the first copy.
        auto services = dialog("servizi");
        click(services.get(), "btnSfoglia01");
        auto transfers = dialog("bonificiemessi");
        click(transfers.get(), "btnSfoglia02");
        QCOMPARE(caltest::readAll(stored("scan.pdf")), QByteArray("second"));
        click(services.get(), "btnApri01");
        click(transfers.get(), "btnApri02");
        // Both Open buttons reach the same path, which now holds the second file's bytes.
        QCOMPARE(fakes->shell.opened, (QStringList{stored("scan.pdf"), stored("scan.pdf")}));
    }

    void cancelledChooserChangesNothing() {
        auto d = dialog("clienti", {{"keep.pdf", "", ""}, {}});
        click(d.get(), "btnSfoglia01");  // no scripted file: the user cancels
        // The chooser was shown once, yet the field keeps keep.pdf and no folder exists, so the
        // folder is made only after a file is picked.
        QCOMPARE(fakes->dialogs.chooserTitles.size(), 1);
        QCOMPARE(child<QLineEdit>(d.get(), "txtFile01")->text(), QString("keep.pdf"));
        QVERIFY(!QFileInfo::exists(programFolder() + "Documenti_Allegati"));
        QVERIFY(fakes->dialogs.questions.isEmpty());
    }

    // A copy that fails half-way leaves the old file whole and no temporary file behind.
    void failedCopyKeepsTheOldFile_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fullDisk");
        // The source is written and then removed, so its name is real but the file is gone by the
        // time it is copied.
        QTest::newRow("source vanished") << QString() << "scan.pdf" << false;
        // Opens, then fails on the first read (EIO): the copy breaks after it has started.
        QTest::newRow("read error") << "/proc/self/mem" << "mem" << false;
        // A small file stays in a buffer until the end: the disk refuses it only then.
        QTest::newRow("full disk") << "scan.pdf" << "scan.pdf" << true;
    }
    void failedCopyKeepsTheOldFile() {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(bool, fullDisk);
        if (fullDisk) {
            source = userFile(source, "new content, longer than the room left on the disk");
        } else if (source.isEmpty()) {
            source = userFile(name, "new");
            QVERIFY(QFile::remove(source));
        } else {
            // The read-error row depends on the machine: it is skipped when the source cannot be
            // opened, or when a one-byte read returns data or end of file, since then the copy
            // would not fail part-way.
            QFile probe(source);
            if (!probe.open(QIODevice::ReadOnly)) QSKIP("cannot open the failing source here");
            char c;
            if (probe.read(&c, 1) >= 0) QSKIP("the failing source reads on this machine");
        }
        putStored(name, "old bytes");
        fakes->dialogs.files << source;
        // Yes is scripted so a replacement of the stored file is really attempted; the old bytes
        // surviving shows a failed copy never reaches the stored file.
        fakes->dialogs.answers << true;
        auto d = dialog();
        {
            // The guard takes a limit of 16 for the full-disk row and RLIM_INFINITY otherwise; the
            // click sits in its own block so the guard is gone before the files are read back.
            caltest::FullDisk full(fullDisk ? 16 : RLIM_INFINITY);
            QVERIFY(full.ok());
            click(d.get(), "btnSfoglia01");
        }
        // The question is asked in every row, even when the source no longer exists, so it comes
        // before any reading of the source.
        QCOMPARE(fakes->dialogs.questions, QStringList{kOverwrite});
        QCOMPARE(caltest::readAll(stored(name)), QByteArray("old bytes"));
        QCOMPARE(entries(attachmentsFolder()), QStringList{name});
        QCOMPARE(child<QLineEdit>(d.get(), "txtFile01")->text(), name);  // the name stays, silently
        QVERIFY(fakes->dialogs.messages.isEmpty());
    }

    void readOnlyFolderIsSilent() {
        putStored("scan.pdf", "old");
        // The guard keeps the attachments folder read-only for the rest of the test.
        CAL_READ_ONLY(guard, programFolder() + "Documenti_Allegati");
        // other.pdf is new, so it raises no question; scan.pdf already exists, so it raises the
        // only question, answered Yes.
        fakes->dialogs.files << userFile("other.pdf", "other") << userFile("scan.pdf", "new");
        fakes->dialogs.answers << true;
        auto d = dialog();
        click(d.get(), "btnSfoglia01");
        click(d.get(), "btnSfoglia02");
        // Both fields take their names although neither copy reached the folder, and no message
        // appears.
        QCOMPARE(child<QLineEdit>(d.get(), "txtFile01")->text(), QString("other.pdf"));
        QCOMPARE(child<QLineEdit>(d.get(), "txtFile02")->text(), QString("scan.pdf"));
        QCOMPARE(fakes->dialogs.questions, QStringList{kOverwrite});
        QVERIFY(fakes->dialogs.messages.isEmpty());
        QCOMPARE(entries(attachmentsFolder()), QStringList{"scan.pdf"});
        QCOMPARE(caltest::readAll(stored("scan.pdf")), QByteArray("old"));
    }

    void folderThatCannotBeCreatedIsSilent() {
        // Here the program folder itself is read-only, so the attachments folder cannot be made
        // inside it.
        CAL_READ_ONLY(guard, folder->path());
        fakes->dialogs.files << userFile("scan.pdf", "x");
        auto d = dialog();
        click(d.get(), "btnSfoglia01");
        QCOMPARE(child<QLineEdit>(d.get(), "txtFile01")->text(), QString("scan.pdf"));
        QVERIFY(!QFileInfo::exists(programFolder() + "Documenti_Allegati"));
        QVERIFY(fakes->dialogs.messages.isEmpty());
        // No question is asked, since there is no folder that could hold a file of the same name.
        QVERIFY(fakes->dialogs.questions.isEmpty());
    }

    // --- The "Allega file" screen -------------------------------------------------------

    void screenElements() {
        // Mode altri; files a.pdf, b.pdf and none; descriptions with blanks around a.pdf and prima
        // to show trimming.
        auto d = dialog("altri", {{" a.pdf ", "b.pdf", ""}, {" prima ", "", "terza"}});
        // The title starts with a blank, and the comparison is exact.
        QCOMPARE(d->windowTitle(), QString(" Allega file"));
        QCOMPARE(d->objectName(), QString("TfrmAllegaCartella"));
        QVERIFY(d->isModal());
        auto* memory = child<QLabel>(d.get(), "lblMemory");
        // lblMemory is hidden and holds the mode given to setMode.
        QVERIFY(memory && !memory->isVisible());
        QCOMPARE(memory->text(), QString("altri"));
        for (int i = 1; i <= 3; ++i) {
            // Builds the suffixes 01, 02 and 03 shared by every widget name of a slot.
            const QString n = QString("0%1").arg(i);
            auto* file = child<QLineEdit>(d.get(), "txtFile" + n);
            auto* desc = child<QLineEdit>(d.get(), "txtDesc" + n);
            QVERIFY(file && desc);
            QVERIFY(file->isReadOnly());
            QVERIFY(!desc->isReadOnly());
            // Accessible names number each slot, with the degree sign right after the digit.
            QCOMPARE(file->accessibleName(), QString::fromUtf8("Nome %1° file allegato:").arg(i));
            QCOMPARE(desc->accessibleName(), QString::fromUtf8("Descrizione %1° file allegato:").arg(i));
            QCOMPARE(child<QPushButton>(d.get(), "btnSfoglia" + n)->text(), QString("Sfoglia..."));
            QCOMPARE(child<QPushButton>(d.get(), "btnApri" + n)->text(), QString("Apri"));
            QVERIFY(child<QToolButton>(d.get(), "imgCancella" + n));
        }
        // Values arrive trimmed; Open follows each name.
        QCOMPARE(child<QLineEdit>(d.get(), "txtFile01")->text(), QString("a.pdf"));
        QCOMPARE(child<QLineEdit>(d.get(), "txtDesc01")->text(), QString("prima"));
        // Slots 1 and 2 have names and slot 3 has none, so only btnApri03 is disabled; the
        // description terza does not enable it.
        QVERIFY(child<QPushButton>(d.get(), "btnApri01")->isEnabled());
        QVERIFY(child<QPushButton>(d.get(), "btnApri02")->isEnabled());
        QVERIFY(!child<QPushButton>(d.get(), "btnApri03")->isEnabled());
        QCOMPARE(child<QPushButton>(d.get(), "btnApplica")->text(), QString("Applica e chiudi"));
        QCOMPARE(child<QPushButton>(d.get(), "btnAnnulla")->text(), QString("Annulla"));
        // A fresh screen has every Open disabled.
        TfrmAllegaCartella fresh;
        for (const char* name : {"btnApri01", "btnApri02", "btnApri03"})
            QVERIFY(!child<QPushButton>(&fresh, name)->isEnabled());
    }

    void clearEmptiesOnlyTheName() {
        putStored("a.pdf", "keep me");
        auto d = dialog("libri", {{"a.pdf", "", ""}, {"descrizione", "", ""}});
        // Clearing a slot never deletes the stored file.
        click(d.get(), "imgCancella01");
        QCOMPARE(child<QLineEdit>(d.get(), "txtFile01")->text(), QString());
        QCOMPARE(child<QLineEdit>(d.get(), "txtDesc01")->text(), QString("descrizione"));
        QVERIFY(!child<QPushButton>(d.get(), "btnApri01")->isEnabled());
        QCOMPARE(caltest::readAll(stored("a.pdf")), QByteArray("keep me"));
    }

    void enterNeverApplies() {
        AttachmentSlots values;
        values.descriptions[0] = "uno";
        // Starts true so that the false checked below can only come from openAttachments.
        bool applied = true;
        // The handler drives the modal screen while openAttachments waits for it to close.
        fakes->screens.handlers << [](QDialog* d) {
            auto* desc = d->findChild<QLineEdit*>("txtDesc01");
            desc->setFocus();
            // Return in a description moves focus to the next description and leaves the screen
            // open rather than acting as a default button.
            QTest::keyClick(desc, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit*>("txtDesc02"));
            // Cancelling is what ends the screen, so openAttachments reports that nothing was
            // applied.
            click(d, "btnAnnulla");
        };
        applied = openAttachments("clienti", values);
        QVERIFY(!applied);
        // shown records the object name of each screen opened, and only one appears.
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmAllegaCartella"});
    }

    void applyHandsBackInEveryMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("known");
        for (const char* m : {"clienti", "altri", "protocollo", "libri", "bibliografie", "tariffario", "servizi",
                              "bonificiemessi", "bonificiricevuti"})
            QTest::newRow(m) << QString(m) << true;
        // Modes match exactly: a change of case, a trailing blank, an empty string or another
        // keyword all count as unknown.
        QTest::newRow("upper case") << "Clienti" << false;
        QTest::newRow("blank after") << "clienti " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other keyword") << "scadenzario" << false;
    }
    void applyHandsBackInEveryMode() {
        QFETCH(QString, mode);
        QFETCH(bool, known);
        AttachmentSlots values{{"a.pdf", "", "c.pdf"}, {"uno", "due", ""}};
        bool stayedOpen = false;
        // Captures stayedOpen by reference to report whether Apply closed the screen.
        fakes->screens.handlers << [&](QDialog* d) {
            d->findChild<QLineEdit*>("txtDesc02")->setText("  nuova  ");
            d->findChild<QLineEdit*>("txtDesc03")->setText("tre");
            click(d, "btnApplica");
            stayedOpen = d->isVisible();
            // In an unknown mode Apply leaves the screen open, so the handler must cancel or the
            // modal call would not return.
            if (stayedOpen) click(d, "btnAnnulla");
        };
        const bool applied = openAttachments(mode, values);
        QCOMPARE(applied, known);
        QCOMPARE(stayedOpen, !known);
        // For a known mode the descriptions uno, due and empty become uno, nuova (trimmed from the
        // padded text) and tre, while the files stay a.pdf, empty and c.pdf; an unknown mode
        // leaves every value as it was.
        const AttachmentSlots expected = known ? AttachmentSlots{{"a.pdf", "", "c.pdf"}, {"uno", "nuova", "tre"}}
                                               : AttachmentSlots{{"a.pdf", "", "c.pdf"}, {"uno", "due", ""}};
        QCOMPARE(values.files, expected.files);
        QCOMPARE(values.descriptions, expected.descriptions);
    }

    // The copy happens at once; cancelling the screen leaves it but hands nothing back.
    void cancelKeepsTheCopyButNotTheSlots() {
        fakes->dialogs.files << userFile("scan.pdf", "copied");
        AttachmentSlots values{{"old.pdf", "", ""}, {"", "", ""}};
        fakes->screens.handlers << [](QDialog* d) {
            click(d, "btnSfoglia01");
            QCOMPARE(d->findChild<QLineEdit*>("txtFile01")->text(), QString("scan.pdf"));
            click(d, "btnAnnulla");
        };
        // The copy was made when Browse was clicked, before Annulla, so it stays while the slots
        // are not handed back.
        QVERIFY(!openAttachments("clienti", values));
        QCOMPARE(values.files[0], QString("old.pdf"));
        QCOMPARE(caltest::readAll(stored("scan.pdf")), QByteArray("copied"));
    }

    // --- Main document slot ---------------------------------------------------------------

    void mainDocumentSlot() {
        QWidget screen;
        auto* txtCopia = new QLineEdit(&screen);
        auto* btnSfoglia = new QPushButton("Sfoglia...", &screen);
        auto* btnApri = new QPushButton("Apri", &screen);
        auto* clear = new QToolButton(&screen);
        // Binds the four widgets made here; it sets the field read-only and ties Open to the
        // field's trimmed text.
        bindMainDocumentSlot(txtCopia, btnSfoglia, btnApri, clear);
        screen.show();
        QVERIFY(txtCopia->isReadOnly());
        QVERIFY(!btnApri->isEnabled());
        // setText from code also updates Open, so Open follows the text however it changes.
        txtCopia->setText("   ");
        QVERIFY(!btnApri->isEnabled());  // blanks only count as empty

        fakes->dialogs.files << userFile("fattura.pdf", "fattura");
        QTest::mouseClick(btnSfoglia, Qt::LeftButton);
        QCOMPARE(txtCopia->text(), QString("fattura.pdf"));
        QVERIFY(btnApri->isEnabled());
        QCOMPARE(caltest::readAll(stored("fattura.pdf")), QByteArray("fattura"));
        QTest::mouseClick(btnApri, Qt::LeftButton);
        QCOMPARE(fakes->shell.opened, QStringList{stored("fattura.pdf")});

        // Clearing empties the field and disables Open, but the copied file stays in the folder.
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(txtCopia->text(), QString());
        QVERIFY(!btnApri->isEnabled());
        QCOMPARE(caltest::readAll(stored("fattura.pdf")), QByteArray("fattura"));  // the copy stays

        txtCopia->setText("../../etc/passwd");  // a crafted record
        QTest::mouseClick(btnApri, Qt::LeftButton);
        // Even a crafted name typed in from code opens only passwd inside the attachments folder.
        QCOMPARE(fakes->shell.opened.last(), stored("passwd"));
    }

    // --- The client screen ------------------------------------------------------------------

    void clientAttachmentsFlow() {
        TfrmClienti screen;
        screen.show();
        // A stored client with two attachments.
        Record r(kClientLayout);
        r.setText(ClientField::Cliente, "Rossi Mario");
        r.setText(ClientField::File01, "contratto.pdf");
        r.setText(ClientField::Desc01, "Contratto");
        // File02 holds a crafted name, written to the record exactly as given.
        r.setText(ClientField::File02, "../../etc/passwd");
        r.setText(ClientField::Desc02, "Danneggiato");
        {
            // The RecordFile lives in its own block so it is closed before the screen reads
            // Contatti.pro; it is opened with the layout's size as the record size.
            RecordFile f;
            QVERIFY(f.open(programFile("Contatti.pro"), kClientLayout.size()));
            QVERIFY(f.write(r));
        }
        // cmdPrimo moves to the first record and loads its fields into the screen.
        QTest::mouseClick(screen.findChild<QToolButton*>("cmdPrimo"), Qt::LeftButton);
        QCOMPARE(screen.position(), QString("1"));

        fakes->dialogs.files << userFile("visura.pdf", "visura");
        // Captures this to reach fakes and stored inside the handler.
        fakes->screens.handlers << [this](QDialog* d) {
            QCOMPARE(d->findChild<QLabel*>("lblMemory")->text(), QString("clienti"));
            QCOMPARE(d->findChild<QLineEdit*>("txtFile01")->text(), QString("contratto.pdf"));
            QCOMPARE(d->findChild<QLineEdit*>("txtDesc01")->text(), QString("Contratto"));
            // The screen receives the stored name unreduced; only opening it reduces it to the
            // last part.
            QCOMPARE(d->findChild<QLineEdit*>("txtFile02")->text(), QString("../../etc/passwd"));
            QCOMPARE(d->findChild<QLineEdit*>("txtFile03")->text(), QString());
            click(d, "btnApri02");  // the damaged name stays inside the folder
            QCOMPARE(fakes->shell.opened, QStringList{stored("passwd")});
            click(d, "btnSfoglia03");
            d->findChild<QLineEdit*>("txtDesc03")->setText(" Visura camerale ");
            // Clearing slot 2 empties its name only, and Apply hands all three slots back to the
            // client screen.
            click(d, "imgCancella02");
            click(d, "btnApplica");
        };
        QTest::mouseClick(screen.findChild<QToolButton*>("cmdFile"), Qt::LeftButton);
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmAllegaCartella"});
        QCOMPARE(fakes->dialogs.chooserTitles, QStringList{kChooser});
        auto label = [&](const char* name) { return screen.findChild<QLabel*>(name)->text(); };
        // On the client screen slot 2 loses its file but keeps Danneggiato, and slot 3's
        // description arrives trimmed.
        QCOMPARE(label("lblFile01"), QString("contratto.pdf"));
        QCOMPARE(label("lblFile02"), QString());
        QCOMPARE(label("lblDesc02"), QString("Danneggiato"));
        QCOMPARE(label("lblFile03"), QString("visura.pdf"));
        QCOMPARE(label("lblDesc03"), QString("Visura camerale"));

        // The record changes only when saved.
        QByteArray bytes = caltest::readAll(programFile("Contatti.pro"));
        // Before saving, the byte at offset 2478 is still zero, so applying the screen did not
        // write the record.
        QCOMPARE(bytes.mid(2478, 1), QByteArray("\x00", 1));
        QTest::mouseClick(screen.findChild<QToolButton*>("cmdSalva"), Qt::LeftButton);
        bytes = caltest::readAll(programFile("Contatti.pro"));
        QCOMPARE(bytes.size(), 3482);
        // Each filled slice begins with a byte equal to the length of the text after it: 0x0d is
        // 13 for contratto.pdf, 0x0a is 10 for visura.pdf and 0x0f is 15 for Visura camerale; the
        // cleared slot reads zero.
        QCOMPARE(bytes.mid(1976, 14), QByteArray("\x0d" "contratto.pdf"));
        QCOMPARE(bytes.mid(2227, 1), QByteArray("\x00", 1));
        QCOMPARE(bytes.mid(2478, 11), QByteArray("\x0a" "visura.pdf"));
        QCOMPARE(bytes.mid(3231, 16), QByteArray("\x0f" "Visura camerale"));

        // Cancelling hands nothing back.
        fakes->screens.handlers << [](QDialog* d) {
            // A changed description followed by Annulla leaves the client screen's label as it
            // was.
            d->findChild<QLineEdit*>("txtDesc01")->setText("cambiata");
            click(d, "btnAnnulla");
        };
        QTest::mouseClick(screen.findChild<QToolButton*>("cmdFile"), Qt::LeftButton);
        QCOMPARE(label("lblDesc01"), QString("Contratto"));
    }

    void clientFolderNeedsASavedRecord() {
        TfrmClienti screen;
        screen.show();
        // A fresh screen has no saved record loaded when the folder command runs.
        QTest::mouseClick(screen.findChild<QToolButton*>("cmdAssocia"), Qt::LeftButton);
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Warning);
        QCOMPARE(caltest::lastText(fakes->dialogs), kFolderWarning);
        QVERIFY(fakes->screens.shown.isEmpty());
        // Nothing is created in the program folder, and no folder screen is shown.
        QCOMPARE(entries(folder->path()), QStringList());
    }

    void clientFolderOfTheThirdRecord() {
        {
            RecordFile f;
            QVERIFY(f.open(programFile("Contatti.pro"), kClientLayout.size()));
            // Writes three records named Primo, Secondo and Terzo, in that order.
            for (const char* name : {"Primo", "Secondo", "Terzo"}) {
                Record r(kClientLayout);
                r.setText(ClientField::Cliente, name);
                QVERIFY(f.write(r));
            }
        }
        TfrmClienti screen;
        screen.show();
        // cmdUltimo moves to the last record, position 3.
        QTest::mouseClick(screen.findChild<QToolButton*>("cmdUltimo"), Qt::LeftButton);
        QCOMPARE(screen.position(), QString("3"));
        fakes->screens.handlers << [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString(" Gestione cartella abbinata alla scheda corrente"));
            // The folder screen receives the position as text in its hidden lblMemory.
            QCOMPARE(d->findChild<QLabel*>("lblMemory")->text(), QString("3"));
            QCOMPARE(d->findChild<QPushButton*>("btnChiudi")->text(), QString("Chiudi"));
            QCOMPARE(d->findChild<QPushButton*>("btnApriCartella")->text(), QString("Apri cartella"));
            click(d, "btnApriCartella");
            // Apri cartella also closes the screen.
            QVERIFY(!d->isVisible());
        };
        QTest::mouseClick(screen.findChild<QToolButton*>("cmdAssocia"), Qt::LeftButton);
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmCartella"});
        // The folder sits directly in the program folder, named Cliente_ followed by the position.
        const QString cliente3 = folder->path() + "Cliente_3";
        QVERIFY(QFileInfo(cliente3).isDir());
        QCOMPARE(entries(cliente3), QStringList());  // created empty
        QCOMPARE(fakes->shell.opened, QStringList{cliente3});
        QVERIFY(fakes->dialogs.messages.isEmpty());

        // Opened again: the folder and what the user put in it stay.
        QVERIFY(caltest::writeAll(cliente3 + "/nota.txt", "x"));
        // A second Apri cartella on the same position keeps the folder and its contents and opens
        // the same path again.
        fakes->screens.handlers << [](QDialog* d) { click(d, "btnApriCartella"); };
        QTest::mouseClick(screen.findChild<QToolButton*>("cmdAssocia"), Qt::LeftButton);
        QCOMPARE(entries(cliente3), QStringList{"nota.txt"});
        QCOMPARE(fakes->shell.opened, (QStringList{cliente3, cliente3}));
    }

    void closingTheFolderScreenDoesNothing() {
        // Chiudi neither creates the folder nor opens anything.
        fakes->screens.handlers << [](QDialog* d) { click(d, "btnChiudi"); };
        openClientFolderScreen(12);
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmCartella"});
        QVERIFY(!QFileInfo::exists(folder->path() + "Cliente_12"));
        QVERIFY(fakes->shell.opened.isEmpty());
    }

    void folderPositions_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QString>("folderName");  // empty: no screen
        QTest::newRow("12") << qint64(12) << "Cliente_12";
        QTest::newRow("1") << qint64(1) << "Cliente_1";
        QTest::newRow("large") << qint64(100000) << "Cliente_100000";
        // Zero and negative positions show no screen and create nothing; positive ones use the
        // number as is, so 100000 gives Cliente_100000.
        QTest::newRow("zero") << qint64(0) << "";
        QTest::newRow("negative") << qint64(-3) << "";
    }
    void folderPositions() {
        QFETCH(qint64, position);
        QFETCH(QString, folderName);
        fakes->screens.handlers << [](QDialog* d) { click(d, "btnApriCartella"); };
        openClientFolderScreen(position);
        if (folderName.isEmpty()) {
            QVERIFY(fakes->screens.shown.isEmpty());
            QVERIFY(fakes->shell.opened.isEmpty());
            QCOMPARE(entries(folder->path()), QStringList());
        } else {
            QCOMPARE(entries(folder->path()), QStringList{folderName});
            QCOMPARE(fakes->shell.opened, QStringList{folder->path() + folderName});
        }
    }

    // The folder screen builds the folder from a position only, whatever its memory holds.
    void folderMemoryThatIsNotAPosition() {
        TfrmCartella screen;
        // Set before show; text that is not a position yields no folder and opens nothing, yet the
        // button still closes the screen.
        screen.findChild<QLabel*>("lblMemory")->setText("../../x");
        screen.show();
        click(&screen, "btnApriCartella");
        QVERIFY(fakes->shell.opened.isEmpty());
        QCOMPARE(entries(folder->path()), QStringList());
        QVERIFY(!screen.isVisible());
    }
};

CAL_WIDGET_TEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
