// The client screen on the archive screen protocol: navigation, save, duplicate, required
// field, typing rules, the card and the access failures, checked down to the file's bytes.
#include "clients/ClientLayout.h"
#include "clients/TfrmClienti.h"
#include "core/ProgramFolder.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "core/Text.h"
#include "report/Report.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/FullDisk.h"
#include "testlib/ScreenFixture.h"
#include "testlib/ScreenHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace cal;
using Kind = Dialogs::Kind;

namespace {
// Message expected from every command that cannot reach Contatti.pro; the "\n\r\n\r" pair is part
// of the compared text.
const QString kAccess = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}

// Each slot gets a fresh client screen, shown and active, over the fixture's program folder, where
// Contatti.pro is the archive; the fakes record messages, questions, printing and opened targets.
class TestClientScreen : public QObject, caltest::ScreenFixture {
    Q_OBJECT

    std::unique_ptr<TfrmClienti> screen;

    QLineEdit* edit(const char* name) { return screen->findChild<QLineEdit*>(name); }
    QComboBox* combo(const char* name) { return screen->findChild<QComboBox*>(name); }
    QString position() { return screen->findChild<QLabel*>("lblPosizione")->text(); }
    void command(const char* name) { caltest::command(screen.get(), name); }
    // The whole archive file as bytes, read again on each call.
    QByteArray file() { return caltest::readAll(programFile("Contatti.pro")); }
    // Types into a field; QTest types only ASCII, the rest is inserted as typing does.
    void type(const char* name, const QString& text) {
        // Clears the field first so the typed text replaces it.
        QLineEdit* e = edit(name);
        e->clear();
        typeInto(e, text);
    }
    static void typeInto(QLineEdit* e, const QString& text) {
        for (QChar c : text) {
            // ASCII goes through key events, so the field's typing rules run on each character;
            // any other character is inserted as typing would insert it.
            if (c.unicode() < 128) QTest::keyClicks(e, QString(c));
            else e->insert(QString(c));
        }
    }
    // Writes records straight into the file.
    void writeClients(const QStringList& names) {
        // Appends records straight to the file, after any already there, past the screen's checks.
        RecordFile f;
        QVERIFY(f.open(programFile("Contatti.pro"), kClientLayout.size()));
        QVERIFY(f.seek(f.count()));
        for (const QString& n : names) {
            Record r(kClientLayout);
            r.setText(ClientField::Cliente, n);
            // A name ending in '!' gets "xx" for the recall flag, a value neither checked nor
            // unchecked; every record gets the attachment "atto.pdf".
            r.setText(ClientField::Ricontatta, n.endsWith('!') ? "xx" : checkText(true));
            r.setText(ClientField::File01, "atto.pdf");
            QVERIFY(f.write(r));
        }
    }
    // Kind of the last message; at least one must have been recorded.
    Kind lastKind() { return fakes->dialogs.messages.last().kind; }
    QString lastText() { return caltest::lastText(fakes->dialogs); }

private slots:
    void init() {
        start();
        screen = std::make_unique<TfrmClienti>();
        // The pointer is moved off the screen so it is not over a command, which would change the
        // status line.
        QCursor::setPos(4000, 4000);  // the pointer is over the background, not over a command
        QVERIFY(caltest::showActive(screen.get()));
    }
    void cleanup() {
        screen.reset();
        stop();
    }

    void showingClearsTheScreen() {
        QCOMPARE(screen->windowTitle(), QString(" Calvetra 4.0 - Anagrafica Clienti"));
        QCOMPARE(screen->findChild<QLabel*>("panInfo")->text(), QString("Pronto per archiviare una nuova scheda..."));
        QCOMPARE(position(), QString());
        QCOMPARE(QApplication::focusWidget(), edit("txtCliente"));
        // The client name takes 50 characters and the tax code 16.
        QCOMPARE(edit("txtCliente")->maxLength(), 50);
        QCOMPARE(edit("txtCodFisc")->maxLength(), 16);
        // The list as given: AG ... VV, 112 codes (the count announced with it says 110).
        QCOMPARE(combo("txtProvNasc")->count(), 112);
        // The first province code is "AG", the last "VV".
        QCOMPARE(combo("txtProvRes")->itemText(0), QString("AG"));
        QCOMPARE(combo("txtProvRes")->itemText(111), QString("VV"));
    }

    void statusLineFollowsThePointer() {
        // Enter and Leave events are sent directly, to check the status line without moving the
        // pointer.
        auto* panInfo = screen->findChild<QLabel*>("panInfo");
        auto* salva = screen->findChild<QToolButton*>("cmdSalva");
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QApplication::sendEvent(salva, &enter);
        QCOMPARE(panInfo->text(), QString("Salva la scheda in archivio."));
        // Leaving a command empties the status line.
        QApplication::sendEvent(salva, &leave);  // back over the background
        QCOMPARE(panInfo->text(), QString());
        auto* chk = screen->findChild<QCheckBox*>("chkRicontatta");
        QApplication::sendEvent(chk, &enter);
        QCOMPARE(panInfo->text(), QString::fromUtf8("Spunta questa casella per indicare che il cliente è da ricontattare per questioni in sospeso."));
        // The tooltip starts with the same text as the status line.
        QVERIFY(salva->toolTip().startsWith("Salva la scheda in archivio."));
    }

    void provinceSelectionIsResetOnFocus() {
        QComboBox* prov = combo("txtProvNasc");
        // Index 5 of the list is "AQ".
        prov->setCurrentIndex(5);
        QCOMPARE(prov->currentText(), QString("AQ"));
        edit("txtComuneNasc")->setFocus();
        // Giving the combo the focus drops the selection to -1 but keeps its text.
        prov->setFocus();
        QCOMPARE(prov->currentIndex(), -1);
        QCOMPARE(prov->currentText(), QString("AQ"));  // the text stays, the selection goes
        prov->lineEdit()->clear();
        // The typed code is trimmed and upper-cased once the focus leaves.
        QTest::keyClicks(prov->lineEdit(), " fc ");
        edit("txtSesso")->setFocus();
        QCOMPARE(prov->currentText(), QString("FC"));
    }

    void emptyArchive() {
        for (const char* cmd : {"cmdPrimo", "cmdUltimo", "cmdIndietro", "cmdAvanti"}) {
            // Position 7 is set before each command to see which ones change it.
            screen->setPosition(7);
            command(cmd);
            QCOMPARE(lastKind(), Kind::Information);
            QCOMPARE(lastText(), QString("L'archivio non contiene nessuna scheda."));
            // Next empties the position; the others leave it.
            QCOMPARE(position(), QString(qstrcmp(cmd, "cmdAvanti") == 0 ? "" : "7"));
        }
        // The commands create the missing file, empty.
        QCOMPARE(file().size(), 0);  // the missing file was created empty
    }

    void saveAppendsThenOverwrites() {
        // The name is typed with blanks around it and the town with an accent.
        type("txtCliente", "  Rossi Mario  ");
        type("txtComuneRes", QString::fromUtf8("Forlì"));
        command("cmdSalva");
        QCOMPARE(lastKind(), Kind::Information);
        QCOMPARE(lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
        QCOMPARE(position(), QString("1"));
        QByteArray bytes = file();
        // One record makes a 3482-byte file.
        QCOMPARE(bytes.size(), 3482);
        // A count byte, 11, then the 11 characters of the trimmed name.
        QCOMPARE(bytes.left(12), QByteArray("\x0bRossi Mario"));         // trimmed
        // The town at byte 243: a count byte of 5, then the five bytes of "Forlì", the accent
        // taking one.
        QCOMPARE(bytes.mid(243, 6), QByteArray("\x05" "Forl\xEC"));
        // The unchecked box is stored at byte 1973 as "No", after a count byte of 2.
        QCOMPARE(bytes.mid(1973, 3), QByteArray("\x02No"));

        type("txtCliente", "Rossi Maria");
        command("cmdSalva");
        QCOMPARE(lastText(), QString::fromUtf8("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
        QCOMPARE(position(), QString("1"));
        bytes = file();
        // The second save of the same record overwrites it: the size stays 3482.
        QCOMPARE(bytes.size(), 3482);  // overwritten, not appended
        QCOMPARE(bytes.left(12), QByteArray("\x0bRossi Maria"));
    }

    void requiredNameOnly() {
        // Blanks only in the name, with notes filled in: the save is refused.
        type("txtCliente", "   ");
        type("txtNote", "solo note");
        command("cmdSalva");
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(lastKind(), Kind::Warning);
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il nome del cliente."));
        // The focus goes back to the name and no file is created.
        QCOMPARE(QApplication::focusWidget(), edit("txtCliente"));
        QVERIFY(!QFile::exists(programFile("Contatti.pro")));
    }

    void oneRecordMoves() {
        writeClients({"Unico"});
        command("cmdPrimo");
        QCOMPARE(position(), QString("1"));
        QCOMPARE(edit("txtCliente")->text(), QString("Unico"));
        command("cmdUltimo");
        QCOMPARE(position(), QString("1"));
        edit("txtCliente")->setText("changed");
        // The last record does not move forward and position 1 does not move back, so the edited
        // name stays and no message is shown.
        command("cmdAvanti");  // last record: nothing happens
        command("cmdIndietro");  // position 1: nothing happens
        QCOMPARE(edit("txtCliente")->text(), QString("changed"));
        QVERIFY(fakes->dialogs.messages.isEmpty());
    }

    void newThenNextOrPreviousShowsTheFirst() {
        writeClients({"Primo", "Secondo", "Terzo"});
        command("cmdUltimo");
        QCOMPARE(position(), QString("3"));
        command("cmdIndietro");
        QCOMPARE(edit("txtCliente")->text(), QString("Secondo"));
        QCOMPARE(position(), QString("2"));
        // New empties the position; Next and Previous then both show the first record.
        command("cmdNuovo");
        QCOMPARE(edit("txtCliente")->text(), QString());
        QCOMPARE(position(), QString());
        command("cmdAvanti");
        QCOMPARE(edit("txtCliente")->text(), QString("Primo"));
        command("cmdNuovo");
        command("cmdIndietro");
        QCOMPARE(edit("txtCliente")->text(), QString("Primo"));
        QCOMPARE(position(), QString("1"));
        command("cmdAvanti");
        command("cmdAvanti");
        QCOMPARE(edit("txtCliente")->text(), QString("Terzo"));
        QVERIFY(fakes->dialogs.messages.isEmpty());
    }

    void checkBoxFollowsYesAndNoOnly() {
        // The second record's flag is neither of the two values the box knows.
        writeClients({"Spuntato", "Guasto!"});
        auto* chk = screen->findChild<QCheckBox*>("chkRicontatta");
        command("cmdPrimo");
        QVERIFY(chk->isChecked());
        // A value the box does not know leaves it as it was.
        command("cmdAvanti");  // neither "Sì" nor "No": the box keeps its state
        QVERIFY(chk->isChecked());
        command("cmdNuovo");
        // New unchecks it, and the second record, read again, leaves it unchecked.
        QVERIFY(!chk->isChecked());
        command("cmdUltimo");
        QVERIFY(!chk->isChecked());
    }

    void duplicate() {
        // A card not saved yet cannot be duplicated.
        command("cmdDuplica");
        QCOMPARE(lastKind(), Kind::Warning);
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio."));

        writeClients({"Originale"});
        command("cmdPrimo");
        // The box is checked on screen before duplicating, to see that the copy takes it.
        screen->findChild<QCheckBox*>("chkRicontatta")->setChecked(true);
        QCOMPARE(screen->findChild<QLabel*>("lblFile01")->text(), QString("atto.pdf"));
        command("cmdDuplica");
        QCOMPARE(lastKind(), Kind::Information);
        QCOMPARE(lastText(), QString("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                     "Al termine premere Salva per inserire la scheda in archivio."));
        // The copy has no position and no attachment but keeps the fields shown.
        QCOMPARE(position(), QString());
        QCOMPARE(screen->findChild<QLabel*>("lblFile01")->text(), QString());
        QCOMPARE(edit("txtCliente")->text(), QString("Originale"));
        QVERIFY(screen->findChild<QCheckBox*>("chkRicontatta")->isChecked());
        command("cmdSalva");
        // Saving the copy appends it as record 2.
        QCOMPARE(position(), QString("2"));
        const QByteArray bytes = file();
        QCOMPARE(bytes.size(), 2 * 3482);
        // The byte at 1976 of the second record is zero: the copy carries no attachment.
        QCOMPARE(bytes.mid(3482 + 1976, 1), QByteArray("\x00", 1));  // no attachment in the copy
        // The checked box is stored as "Sì", a count byte of 2 and then two bytes, the accent
        // taking one.
        QCOMPARE(bytes.mid(3482 + 1973, 3), QByteArray("\x02S\xEC"));
    }

    void typingRules() {
        QTest::keyClicks(edit("txtCarta"), "12ab3-4");
        // The card number keeps digits only.
        QCOMPARE(edit("txtCarta")->text(), QString("1234"));
        // From "1234" with the cursor at the end, Left, Backspace and Delete remove the 3 and the
        // 4, leaving "12".
        QTest::keyClick(edit("txtCarta"), Qt::Key_Left);
        QTest::keyClick(edit("txtCarta"), Qt::Key_Backspace);
        QTest::keyClick(edit("txtCarta"), Qt::Key_Delete);
        QCOMPARE(edit("txtCarta")->text(), QString("12"));
        QTest::keyClicks(edit("txtPartitaIva"), "IT0123x");
        // The VAT number keeps digits only, so "IT0123x" gives "0123".
        QCOMPARE(edit("txtPartitaIva")->text(), QString("0123"));
        typeInto(edit("txtCodFisc"), QString::fromUtf8(" rssmrà85 "));
        // Typed letters of the tax code are upper-cased and blanks dropped; the inserted "à" stays
        // lower-case.
        QCOMPARE(edit("txtCodFisc")->text(), QString::fromUtf8("RSSMRà85"));
        QTest::keyClicks(edit("txtIban"), " it60 x");  // a blank is trimmed as soon as it is typed
        QCOMPARE(edit("txtIban")->text(), QString("IT60X"));
        QTest::keyClicks(edit("txtCapRes"), "ab1");
        // The postcode takes letters and upper-cases them.
        QCOMPARE(edit("txtCapRes")->text(), QString("AB1"));
        QTest::keyClicks(edit("txtEmail"), " a@b.it ");
        QCOMPARE(edit("txtEmail")->text(), QString("a@b.it"));
        QTest::keyClicks(combo("txtProvRes")->lineEdit(), " rm ");
        // The province typed in the combo is trimmed and upper-cased.
        QCOMPARE(combo("txtProvRes")->currentText(), QString("RM"));
    }

    void enterMovesAlongTheRecordAndWraps() {
        edit("txtCliente")->setFocus();
        QTest::keyClick(edit("txtCliente"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit("txtDataNasc"));
        edit("txtNote")->setFocus();
        // The keypad Enter on the notes wraps to the name as well.
        QTest::keyClick(edit("txtNote"), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), edit("txtCliente"));
        // From the sex field Enter moves to the contact field.
        QTest::keyClick(edit("txtSesso"), Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() == edit("txtRecapito"));
        // No message and no file: Enter never saves.
        QVERIFY(fakes->dialogs.messages.isEmpty());  // Enter never saves
        QVERIFY(!QFile::exists(programFile("Contatti.pro")));
    }

    void keyboardShortcuts() {
        writeClients({"Primo", "Secondo"});
        // Ctrl+PageDown goes to the last record, PageUp to the previous, PageDown to the next and
        // Ctrl+PageUp to the first, from any field.
        QTest::keyClick(edit("txtCliente"), Qt::Key_PageDown, Qt::ControlModifier);  // last
        QCOMPARE(position(), QString("2"));
        QTest::keyClick(edit("txtCliente"), Qt::Key_PageUp);  // previous
        QCOMPARE(edit("txtCliente")->text(), QString("Primo"));
        QTest::keyClick(edit("txtNote"), Qt::Key_PageDown);  // next
        QCOMPARE(edit("txtCliente")->text(), QString("Secondo"));
        QTest::keyClick(edit("txtNote"), Qt::Key_PageUp, Qt::ControlModifier);  // first
        QCOMPARE(position(), QString("1"));
        // Ctrl+N starts a new card; Ctrl+S then appends it as record 3.
        QTest::keyClick(edit("txtCliente"), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(position(), QString());
        type("txtCliente", "Terzo");
        QTest::keyClick(edit("txtCliente"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(position(), QString("3"));
        QCOMPARE(lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
    }

    void readOnlyFolderGivesTheAccessMessageEverywhere() {
        writeClients({"Uno"});
        // The guard makes the archive file read-only.
        CAL_READ_ONLY(guard, programFile("Contatti.pro"));
        type("txtCliente", "Nuovo");
        // Each command gives exactly one error, the access message.
        for (const char* cmd : {"cmdSalva", "cmdPrimo", "cmdUltimo", "cmdAvanti", "cmdIndietro"}) {
            fakes->dialogs.messages.clear();
            command(cmd);
            QCOMPARE(fakes->dialogs.messages.size(), 1);
            QCOMPARE(lastKind(), Kind::Error);
            QCOMPARE(lastText(), kAccess);
        }
        // The typed name and the empty position are left as they were.
        QCOMPARE(edit("txtCliente")->text(), QString("Nuovo"));
        QCOMPARE(position(), QString());
        // A position is set so the duplicate passes its check that the card was saved and reaches
        // the file.
        screen->setPosition(1);
        fakes->dialogs.messages.clear();
        command("cmdDuplica");
        QCOMPARE(lastText(), kAccess);
    }

    void readOnlyProgramFolderWithoutArchive() {
        // The guard makes the folder read-only while the file does not exist yet.
        CAL_READ_ONLY(guard, folder->path());
        type("txtCliente", "Nuovo");
        for (const char* cmd : {"cmdSalva", "cmdPrimo", "cmdUltimo", "cmdAvanti", "cmdIndietro"}) {
            fakes->dialogs.messages.clear();
            command(cmd);
            QCOMPARE(fakes->dialogs.messages.size(), 1);
            QCOMPARE(lastKind(), Kind::Error);
            QCOMPARE(lastText(), kAccess);
        }
        // No command manages to create the file.
        QVERIFY(!QFile::exists(programFile("Contatti.pro")));
        QCOMPARE(edit("txtCliente")->text(), QString("Nuovo"));
    }

    void cardRowsForPrintAndPdf() {
        type("txtCliente", "Rossi Mario");
        // The birth province is set as text, with no list selection.
        combo("txtProvNasc")->setEditText("RM");
        type("txtComuneNasc", "Roma");
        type("txtCarta", "4111");
        type("txtScadeCarta", "12/30");
        type("txtEnteRil", "Comune");
        type("txtDataRil", "01/01/2020");
        // The same card built for printing and for the PDF: the title and field 20 caption differ,
        // and the PDF title row is named "TXTTITOLO".
        const Report print = screen->card(CardUse::Print);
        const Report pdf = screen->card(CardUse::Pdf);
        QCOMPARE(print.text("txtTitolo"), QString("SCHEDA ANAGRAFICA"));
        QCOMPARE(pdf.text("TXTTITOLO"), QString("SCHEDA ANAGRAFICA CLIENTE"));
        QCOMPARE(print.text("titCampo20"), QString("Prodotti o servizi richiesti:"));
        QCOMPARE(pdf.text("titCampo20"), QString("Servizi abitualmente richiesti:"));
        QCOMPARE(print.text("txtCampo01"), QString("Rossi Mario"));
        // The birth town and province share one row, "Roma RM".
        QCOMPARE(print.text("txtCampo03"), QString("Roma RM"));
        // Card number and expiry share one row with a "  -  " separator, as do the issuer and the
        // issue date.
        QCOMPARE(print.text("txtCampo16"), QString("N. 4111  -  Scadenza: 12/30"));
        QCOMPARE(print.text("txtCampo19"), QString("Comune  -  Data rilascio: 01/01/2020"));
        QCOMPARE(print.text("titCampo24"), QString("Note:"));
        // The footer starts with today's date in dd/MM/yyyy.
        QVERIFY(print.text("txtCalce").startsWith("Stampa eseguita in data " + QDate::currentDate().toString("dd/MM/yyyy") + " alle ore "));

        command("cmdAnteprima");
        command("cmdStampa");
        // Preview and print each reach the printing fake once; the printed card is the Print
        // version.
        QCOMPARE(fakes->printing.previewed.size(), 1);
        QCOMPARE(fakes->printing.printed.size(), 1);
        QCOMPARE(fakes->printing.printed[0].text("txtTitolo"), QString("SCHEDA ANAGRAFICA"));
    }

    void pdfIsWrittenAndOpenedUnlessNo() {
        type("txtCliente", "Rossi Mario");
        // No to opening: the PDF is written anyway, and nothing is opened.
        fakes->dialogs.answers = {false};
        command("cmdPDF");
        QVERIFY(QFile::exists(programFile("Contatto.pdf")));
        QCOMPARE(fakes->dialogs.questions.last(),
                 QString::fromUtf8("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?"));
        QVERIFY(fakes->shell.opened.isEmpty());
        fakes->dialogs.answers = {true};
        // The second export asks only whether to open the file; Yes opens it.
        command("cmdPDF");  // replaces the first file without a question
        QCOMPARE(fakes->dialogs.questions.size(), 2);
        QCOMPARE(fakes->shell.opened, QStringList{programFile("Contatto.pdf")});

        QProcess text;
        // pdftotext with "-" writes the text to its output, read once it finishes, waiting at most
        // 30000 ms.
        text.start("pdftotext", {"-layout", programFile("Contatto.pdf"), "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(pdf.contains("SCHEDA ANAGRAFICA CLIENTE"));
        QVERIFY(pdf.contains("Servizi abitualmente richiesti:"));
        // The PDF carries the PDF captions, not the print ones.
        QVERIFY(!pdf.contains("Prodotti o servizi richiesti:"));
        for (const char* caption : {"Cognome e nome:", "Data di nascita:", "Comune di nascita:", "Sesso:",
                                    "Telefono preferenziale:", "Indirizzo di residenza:", "Comune di residenza:",
                                    "Modalità pagamento:", "Tel. casa:", "Tel. ufficio:", "Tel. cellulare:", "PEC:",
                                    "E-mail:", "Codice fiscale:", "Partita IVA:", "Carta di credito:", "IBAN:",
                                    "Tipo e numero documento:", "Ente di rilascio:", "Tariffa applicata:", "Tessera n.",
                                    "Questioni in sospeso:", "Note:"})
            QVERIFY2(pdf.contains(QString::fromUtf8(caption)), caption);
        QVERIFY(pdf.contains("Rossi Mario"));
        QProcess info;
        // pdfinfo gives the document's title and subject.
        info.start("pdfinfo", {programFile("Contatto.pdf")});
        QVERIFY(info.waitForFinished(30000));
        const QString meta = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY(meta.contains(QRegularExpression("Title:\\s+Scheda informativa")));
        QVERIFY(meta.contains(QRegularExpression("Subject:\\s+Scheda informativa")));
        // Writing a PDF does not touch the archive.
        QVERIFY(!QFile::exists(programFile("Contatti.pro")));  // printing saves nothing
    }

    void pdfOnAFullDiskIsTheWritingErrorAndKeepsTheOldFile() {
        // An older PDF is put in place to check that a failed write leaves it.
        QVERIFY(caltest::writeAll(programFile("Contatto.pdf"), "an older card"));
        type("txtCliente", "Rossi Mario");
        {
            // The full disk lasts only for this block, so the checks below can read the file.
            CAL_FULL_DISK(full);
            command("cmdPDF");
        }
        QCOMPARE(lastKind(), Kind::Error);
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: il sistema non permette di scrivere il file PDF.\n\r\n\r"
                                               "Accertarsi che il file non sia già aperto e di possedere i privilegi di "
                                               "scrittura nella cartella di installazione del programma."));
        // No question after the failure.
        QVERIFY(fakes->dialogs.questions.isEmpty());  // no success, no offer to open it
        QCOMPARE(caltest::readAll(programFile("Contatto.pdf")), QByteArray("an older card"));
    }

    void emailOpensOnlyTheAddress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("target");
        // Only the address before the '?' is opened: any attachment, headers or body asked for are
        // dropped.
        QTest::newRow("address") << "rossi@example.it" << "mailto:rossi@example.it";
        QTest::newRow("attachment asked for") << "a@b.it?attach=/etc/passwd" << "mailto:a@b.it";
        QTest::newRow("headers and body") << "a@b.it?subject=x&body=y&cc=c@d.it" << "mailto:a@b.it";
    }
    void emailOpensOnlyTheAddress() {
        QFETCH(QString, typed);
        QFETCH(QString, target);
        type("txtEmail", typed);
        QTest::mouseClick(screen->findChild<QPushButton*>("btnEmail"), Qt::LeftButton);
        QCOMPARE(fakes->shell.opened, QStringList{target});
    }

    void emailAndFolderCommands() {
        type("txtEmail", "rossi@example.it");
        QTest::mouseClick(screen->findChild<QPushButton*>("btnEmail"), Qt::LeftButton);
        // The e-mail button opens the typed address as a "mailto:" target.
        QCOMPARE(fakes->shell.opened, QStringList{"mailto:rossi@example.it"});
        // A folder can be linked only to a saved card, so a new card gets a warning.
        command("cmdAssocia");
        QCOMPARE(lastKind(), Kind::Warning);
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: l'associazione di una cartella ad un cliente può avvenire soltanto dopo che la scheda è stata inserita in archivio."));
    }
};

CAL_WIDGET_TEST_MAIN(TestClientScreen)
#include "tst_clientscreen.moc"
