// The print module: printing, the preview and the PDF card reached through it from the program
// folder, the preview run as every modal screen is; and, when the module is missing, a message
// that says so with nothing written.
#include "core/ModuleLoader.h"
#include "report/Report.h"
#include "testlib/FakeServices.h"
#include "ui/PrintModule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace cal;

namespace {

const QString kUnavailable = QString::fromUtf8(
    "Attenzione: la stampa non è disponibile.\n\n"
    "Il modulo di stampa (libcalvetra_print.so) manca nella cartella del programma o non si può caricare.");

Report card() {
    Report report = Report::captionValueCard();
    report.setText(QStringLiteral("txtCampo01"), QStringLiteral("Rossi Mario"));
    return report;
}

}  // namespace

class TestPrintModule : public QObject {
    Q_OBJECT
private slots:
    // First: a module once loaded stays loaded for the rest of the process.
    void missingModuleSaysSoAndWritesNothing() {
        QTemporaryDir empty;
        setModuleFolders({empty.path()});
        const auto restore = qScopeGuard([] { setModuleFolders({}); });
        caltest::FakeServices fakes;
        Printing& real = *fakes.saved.printing;
        real.print(card());
        real.preview(card());
        QCOMPARE(fakes.dialogs.texts(), (QStringList{kUnavailable, kUnavailable}));
        for (const caltest::Message& m : fakes.dialogs.messages) QCOMPARE(m.kind, Dialogs::Kind::Error);
        QVERIFY(fakes.screens.shown.isEmpty());
        QVERIFY(!printModuleOrSay());
        QCOMPARE(fakes.dialogs.messages.size(), 3);
        const QString pdf = empty.filePath(QStringLiteral("Contatto.pdf"));
        QVERIFY(!writePdf(card(), pdf));
        QVERIFY(!QFile::exists(pdf));
    }

    void previewAndPdfThroughTheModule() {
        caltest::FakeServices fakes;
        fakes.saved.printing->preview(card());
        QCOMPARE(fakes.screens.shown, QStringList{QStringLiteral("TfrmAnteprima")});
        QVERIFY(fakes.dialogs.messages.isEmpty());
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("Contatto.pdf"));
        QString error;
        QVERIFY2(writePdf(card(), pdf, &error), qPrintable(error));
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().startsWith("%PDF-"));
    }
};

QTEST_MAIN(TestPrintModule)
#include "tst_printmodule.moc"
