/*
 * Tests the data export dialog, first created directly and then opened by the form manager's
 * export command. A test types a destination, whose extension picks the format, moves through the
 * pages with aNext and starts the export with aReady. It then checks the written file, the
 * dialog's result and the messages collected in dialogs_. File dialogs are answered from
 * dialogs_.Texts, which has to be filled before the action that opens one. Some results are read
 * back by Python, so that the exporter is not checked by its own code.
 */
#include "core/storage/xml_storage.h"
#include "export/options/export_options.h"
#include "gui/frames/titles.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/manager/form_factories.h"
#include "gui/progress/operation_progress.h"
#include "pages/common/transfer_forms.h"
#include "pages/export/data_export_dialog.h"
#include "pages/page_test.h"

#include "platform/system/shell.h"
#include "widgets/labels.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace morvane {
namespace {

class TDataExportDialogTest : public TPageTest {
protected:
    // The default destination is made of the folder, the base name and the extension of the
    // current format, as in out/people.xls. Only NAME is selected for export.
    std::unique_ptr<TfmDataExport> Dialog() {
        auto dialog = std::make_unique<TfmDataExport>(QStringList{"NAME"}, 2, people_, folder_.Path("out"), "people");
        dialog->resize(800, 600);
        ShowActive(*dialog);
        return dialog;
    }

    /// The Customize link of the options page's section with that title.
    static void ClickCustomize(TfmDataExport& dialog, const QString& title) {
        // Titles are compared without surrounding blanks. The first match is clicked, and a title
        // that is not found fails the test.
        for (TfrmOptionTitle* section : dialog.findChildren<TfrmOptionTitle*>()) {
            if (section->Title().trimmed() == title)
                return section->Link()->Click();
        }
        ADD_FAILURE() << "No section " << title.toStdString();
    }

    // Settle lets the dialog process the new name, so that the format and the enabled actions are
    // up to date when the caller goes on.
    void TypeDestination(TfmDataExport& dialog, const QString& name) {
        Type(dialog, "edFileName", folder_.Path(name));
        Settle();
    }
};

TEST_F(TDataExportDialogTest, TheDestinationsExtensionChoosesTheFormat) {
    const auto dialog = Dialog();
    EXPECT_EQ(dialog->ExportType(), extXLS);
    EXPECT_EQ(dialog->Destination(), folder_.Path("out/people.xls"));
    Screenshots(*dialog, "data_export_begin");

    TypeDestination(*dialog, "x.xlsx");
    EXPECT_EQ(dialog->ExportType(), extXLSX);
    // An extension that belongs to no format keeps the last one, XLSX, and the name stays as
    // typed.
    TypeDestination(*dialog, "x.abc");
    EXPECT_EQ(dialog->ExportType(), extXLSX);
    EXPECT_EQ(dialog->Destination(), folder_.Path("x.abc"));

    // Without a file name the dialog can neither go on nor export.
    Type(*dialog, "edFileName", "");
    Settle();
    EXPECT_FALSE(IsEnabled(*dialog, "aNext"));
    EXPECT_FALSE(IsEnabled(*dialog, "aReady"));
}

TEST_F(TDataExportDialogTest, AConfigurationKeepsTheFormatAndOptionsButNotTheFile) {
    const QString configuration = folder_.Path("csv.ecf");
    {
        // The first dialog is gone before the second is created, so the options found there come
        // from the file.
        const auto dialog = Dialog();
        TypeDestination(*dialog, "people.csv");
        dialog->Engine().GetCSVOptions().SetDelimiter(';');
        // Two steps lead from the destination over the options to the last page, which holds the
        // record count.
        Trigger(*dialog, "aNext");
        Trigger(*dialog, "aNext");
        Click(*dialog, "Export only first");
        Type(*dialog, "seRecordCount", "7");
        dialogs_.Texts = {configuration};
        Trigger(*dialog, "aSaveTemplate");
    }
    const TStorageItem stored = StorageFromXML([&] {
        QFile file(configuration);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }());
    EXPECT_EQ(stored.Name(), "export_data");
    EXPECT_EQ(stored.Properties().ReadInteger("target"), extCSV);
    EXPECT_NE(stored.FindChild("engine_options"), nullptr);
    // The name occurs nowhere in the XML, so a configuration can be used for another file.
    EXPECT_FALSE(StorageToXML(stored).contains("people"));

    const auto dialog = Dialog();
    dialogs_.Texts = {configuration};
    Trigger(*dialog, "aLoadTemplate");
    EXPECT_EQ(dialog->ExportType(), extCSV);
    EXPECT_EQ(dialog->Engine().GetCSVOptions().Delimiter(), ';');
    EXPECT_EQ(dialog->Engine().Options.ExportRecCount, 7);
    // The format is loaded but the location is not: the new dialog keeps its own folder and base
    // name, and only the extension changes from xls to csv.
    EXPECT_EQ(dialog->Destination(), folder_.Path("out/people.csv"));
    EXPECT_TRUE(dialog->Engine().GetFieldOptions().Fields == QStringList{"NAME"});

    QFile broken(folder_.Path("broken.ecf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("not xml") > 0);
    // Closed before the load, so that the content is on disk when the dialog reads it.
    broken.close();
    dialogs_.Texts = {broken.fileName()};
    Trigger(*dialog, "aLoadTemplate");
    EXPECT_TRUE(dialogs_.Messages.last().contains("Invalid XML")) << dialogs_.Messages.join('\n').toStdString();
    // A load that fails is reported and leaves the format as it was.
    EXPECT_EQ(dialog->ExportType(), extCSV);
}

// The export after a load is the one before it: header and footer keep their empty lines and trailing blanks.
TEST_F(TDataExportDialogTest, AConfigurationKeepsTheHeaderAndFooterAsTheyWere) {
    const QString configuration = folder_.Path("lines.ecf");
    // Empty lines at the start and the end, a line of blanks only and trailing blanks are what an
    // XML reader or a trimming list would easily lose.
    const THeaderFooterOptions lines{{"", "Title  ", "  "}, {"end ", ""}};
    const auto exportTo = [&](TfmDataExport& dialog, const QString& name) {
        // The names passed in end in upper-case CSV, so this also shows that the extension is
        // matched without regard to case.
        TypeDestination(dialog, name);
        EXPECT_EQ(dialog.Destination(), folder_.Path(name));
        EXPECT_EQ(dialog.ExportType(), extCSV);
        Trigger(dialog, "aReady");
        Settle();
        return folder_.Read(name);
    };
    QByteArray before;
    {
        const auto dialog = Dialog();
        dialog->Engine().GetHeaderFooterOptions() = lines;
        before = exportTo(*dialog, "A.CSV");
        dialogs_.Texts = {configuration};
        Trigger(*dialog, "aSaveTemplate");
    }
    // Both exports share one table, so it is rewound to give the second the same starting row.
    people_.First();
    const auto dialog = Dialog();
    dialogs_.Texts = {configuration};
    Trigger(*dialog, "aLoadTemplate");
    // The options are compared before the export and the bytes after it, so a failure tells
    // whether the loading or the writing lost a line.
    EXPECT_EQ(dialog->Engine().GetHeaderFooterOptions(), lines);
    EXPECT_EQ(exportTo(*dialog, "B.CSV"), before);
    // Checked as bytes too: equal files would prove nothing if both had dropped the header's blank
    // lines.
    EXPECT_TRUE(before.startsWith("\r\nTitle  \r\n  \r\n")) << before.toStdString();
}

TEST_F(TDataExportDialogTest, ExportingWritesTheChosenFieldsAndSaysSo) {
    const auto dialog = Dialog();
    TypeDestination(*dialog, "people.csv");
    Trigger(*dialog, "aNext");
    Screenshots(*dialog, "data_export_options");
    Trigger(*dialog, "aNext");
    Screenshots(*dialog, "data_export_finish");
    Trigger(*dialog, "aReady");
    Settle();
    QFile written(folder_.Path("people.csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Splitting without the empty parts makes the check independent of the line ending and of a
    // final line break. What is left is the header and one quoted line for each row.
    EXPECT_EQ(QString::fromUtf8(written.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts),
              QStringList({"\"NAME\"", "\"Ann\"", "\"Bob\""}));
    EXPECT_EQ(dialogs_.Messages.last(),
              "Data has been exported to file '" + folder_.Path("people.csv") + "' successfully.");
}

// The widths and alignments that a format without them shows as read-only are not choices: a text export after OK
// in the fields of a CSV export is the one before it.
TEST_F(TDataExportDialogTest, FieldsConfirmedForCSVLeaveTheColumnsOfTextAsTheyWere) {
    // Exports as text from a new dialog, on request after a detour through the CSV format and its
    // fields. The two results differ only if confirming those fields has changed something that
    // text uses.
    const auto exportText = [&](const QString& name, bool throughCSVFields) {
        people_.First();
        const auto dialog = Dialog();
        if (throughCSVFields) {
            TypeDestination(*dialog, "people.csv");
            Trigger(*dialog, "aNext");
            // OK is clicked with nothing edited, so any change to the field options would come
            // from the confirmation alone.
            DriveModal([&] { ClickCustomize(*dialog, "Fields"); }, [](QWidget& fields) { Click(fields, "OK"); });
            EXPECT_TRUE(dialog->Engine().GetFieldOptions().Fields == QStringList{"NAME"});
        }
        // Typing the text file's name switches the same dialog from CSV to text, with the field
        // options kept from the detour.
        TypeDestination(*dialog, name);
        Trigger(*dialog, "aReady");
        Settle();
        return folder_.Read(name);
    };
    const QByteArray plain = exportText("plain.txt", false);
    EXPECT_TRUE(plain.contains("Ann")) << plain.toStdString();
    EXPECT_EQ(exportText("after.txt", true), plain);
}

// The pictures that the HTML options' buttons choose are read by an HTML and a CSS parser as the files they are, a
// name with blanks, quotes and brackets too.
TEST_F(TDataExportDialogTest, BackgroundPicturesChosenForHTMLReachThePageAsTheyAreNamed) {
    // Quotes, angle brackets and the ampersand need escaping in an HTML attribute, and the quotes
    // and the closing bracket in a CSS url.
    const QString body = folder_.Write("my \"back\") x.png", "picture");
    const QString table = folder_.Write("table \"<b>\" & more.png", "picture");
    const auto dialog = Dialog();
    TypeDestination(*dialog, "people.html");
    Trigger(*dialog, "aNext");
    DriveModal([&] { ClickCustomize(*dialog, "HTML"); },
               [&](QWidget& options) {
                   OpenTab(options, "Advanced");
                   for (const char* row : {"BodyBackground", "TableBackground"}) {
                       // The answer is set first because Ctrl+Return in the row opens the file
                       // dialog at once.
                       dialogs_.Texts = {QString(row) == "BodyBackground" ? body : table};
                       auto& box = Child<QWidget>(options, row);
                       box.setFocus();
                       QTest::keyClick(&box, Qt::Key_Return, Qt::ControlModifier);
                       Settle();
                   }
                   Click(options, "OK");
               });
    Trigger(*dialog, "aReady");
    Settle();
    // Needs Python 3 with lxml and tinycss2. The script prints the body's background-image from
    // the style sheet, then the background attribute of the first table. A url without quotes is
    // parsed as a token of its own and a quoted one as a function holding a string, so both forms
    // are handled.
    const TProcessResult read = Shell().Run(
        "/usr/bin/python3",
        {"-c",
         "import sys, lxml.html, tinycss2\n"
         "page = lxml.html.parse(sys.argv[1]).getroot()\n"
         "rules = tinycss2.parse_stylesheet(page.find('.//style').text, skip_comments=True, skip_whitespace=True)\n"
         "body = next(r for r in rules if tinycss2.serialize(r.prelude).strip() == 'BODY')\n"
         "def url(t):\n"
         "    if t.type == 'url': return t.value\n"
         "    if t.type == 'function' and t.lower_name == 'url':\n"
         "        return ''.join(a.value for a in t.arguments if a.type == 'string')\n"
         "decls = tinycss2.parse_declaration_list(body.content, skip_whitespace=True)\n"
         "urls = [url(t) for d in decls if getattr(d, 'name', '') == 'background-image' for t in d.value]\n"
         "print(''.join(u for u in urls if u))\n"
         "print(page.find('.//table').get('background'))",
         folder_.Path("people.html")});
    EXPECT_EQ(read.ExitCode, 0) << read.Output.toStdString();
    // Only the first two lines count; the line break after the second leaves an empty part at the
    // end.
    EXPECT_EQ(read.Output.split(u'\n').mid(0, 2), QStringList({body, table})) << read.Output.toStdString();
}

TEST_F(TDataExportDialogTest, ACancelledExportClosesWithCancelAndClaimsNothing) {
    const auto dialog = Dialog();
    TypeDestination(*dialog, "people.csv");
    // The count is taken before the export, so that a message added by the cancelled run shows.
    const qsizetype messages = dialogs_.Messages.size();
    // The progress window is modal, so it has to be cancelled from inside DriveModal while aReady
    // is still running. The cast to a reference throws if another window comes up.
    DriveModal([&] { Trigger(*dialog, "aReady"); },
               [](QWidget& window) { dynamic_cast<TfmOperationProgress&>(window).Cancel(); });
    EXPECT_EQ(dialog->ModalResult(), mrCancel);
    EXPECT_EQ(dialogs_.Messages.size(), messages) << "no word of a success";
    // Cancelling must not leave a partial file under the chosen name.
    EXPECT_FALSE(QFile::exists(folder_.Path("people.csv")));
}

// The dialog as the database tools open it: through the form manager's export command.
class TDataExportCommandTest : public TPageTest {
protected:
    // The manager creates its dialogs from these factories, so they are registered before a test
    // can call Export.
    TDataExportCommandTest() { RegisterTransferForms(forms_.Factories); }

    bool Export(qint64 expected, const std::function<void(TfmDataExport&)>& drive) {
        return Export(people_, expected, drive);
    }

    // Runs the command on the given rows and hands its modal dialog to drive. The result is the
    // manager's own: true after a finished export, false after a cancelled one. The expected count
    // goes to the manager as the total for the progress display and need not match the table.
    bool Export(TDataSet& rows, qint64 expected, const std::function<void(TfmDataExport&)>& drive) {
        bool exported = false;
        DriveModal(
            [&] {
                exported = forms_.ExportDataSet(rows, {"people", expected, {}, folder_.Path("out")});
            },
            [&](QWidget& window) {
                auto* dialog = dynamic_cast<TfmDataExport*>(&window);
                // Stops the lambda before drive if the window that opened is not the export
                // dialog.
                ASSERT_TRUE(dialog) << window.windowTitle().toStdString();
                drive(*dialog);
            });
        return exported;
    }

    // The progress window is not passed to the tests, so its label is looked up by name among all
    // widgets. The name has to belong to a QLabel, as the cast is unchecked; with no such widget
    // the result is an empty string.
    static QString RowCounter() {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == "laExportedValue")
                return static_cast<QLabel*>(widget)->text();
        }
        return {};
    }

    TDBAFormManager forms_;
};

TEST_F(TDataExportCommandTest, TheCommandExportsTheRowsCountsThemAndSaysWhere) {
    const QString target = folder_.Path("people.csv");
    EXPECT_TRUE(Export(5, [&](TfmDataExport& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Data Export");
        EXPECT_EQ(int(dialog.ExportType()), 0);
        EXPECT_EQ(dialog.Destination(), folder_.Path("out/people.xls"));
        Type(dialog, "edFileName", target);
        Settle();
        Trigger(dialog, "aNext");
        Trigger(dialog, "aNext");
        Click(dialog, "Export only first");
        Type(dialog, "seRecordCount", "1");
        Trigger(dialog, "aReady");
        Settle();
        // One row was written because of the limit, while the total is still the 5 that the caller
        // expected. This is read inside the lambda, before the export command returns.
        EXPECT_EQ(RowCounter(), "1 of 5");
    }));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(written.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    // The header and the single row that the limit lets through.
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains("NAME") && lines[1].contains("Ann"));
    EXPECT_EQ(dialogs_.Messages.last(), "Data has been exported to file '" + target + "' successfully.");

    const qsizetype messages = dialogs_.Messages.size();
    // Removed so that the second run starts without a target file, as the first did.
    QFile::remove(target);
    EXPECT_FALSE(Export(5, [&](TfmDataExport& dialog) {
        Type(dialog, "edFileName", target);
        Settle();
        // Two modal levels: the outer DriveModal in Export holds the export dialog, this one the
        // progress window above it.
        DriveModal([&] { Trigger(dialog, "aReady"); },
                   [](QWidget& window) { dynamic_cast<TfmOperationProgress&>(window).Cancel(); });
        // The dialog's mrCancel is what the command passes on as false.
        EXPECT_EQ(dialog.ModalResult(), mrCancel);
    }));
    EXPECT_EQ(dialogs_.Messages.size(), messages) << "no word of a success";
}

// Read by Python's own decoder, in the encoding that the file is meant to have.
QString ReadCSVField(const QString& path, const QString& encoding) {
    // Returns the second field of the first row after the header. The script writes UTF-8 bytes
    // straight to the output buffer, so the console's encoding has no say. A file that is not
    // valid in the given encoding makes Python fail, which the exit code shows.
    const TProcessResult read = Shell().Run(
        "/usr/bin/python3", {"-c",
                             "import csv, sys\n"
                             "rows = list(csv.reader(open(sys.argv[1], newline='', encoding=sys.argv[2])))\n"
                             "sys.stdout.buffer.write(rows[1][1].encode('utf-8'))",
                             path, encoding});
    // The file is read and shown in hex only if the check fails, as the streamed values are not
    // evaluated otherwise.
    EXPECT_EQ(read.ExitCode, 0) << read.Output.toStdString() << [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll().toHex().toStdString();
    }();
    return read.Output;
}

TEST_F(TDataExportCommandTest, StartsInUTF8AndTellsOfCharactersThatAnEncodingLacks) {
    // Six Cyrillic and two Japanese characters, none of which exist in code page 1252; the space
    // between them does.
    TMemoryTable words{{{"ID", ftInteger}, {"WORD", ftWideString, 20}}, {{1, QString("Привет 日本")}}};
    words.Open();
    const QString target = folder_.Path("words.csv");
    const auto exportTo = [&](const QString& encoding) {
        words.First();
        EXPECT_TRUE(Export(words, 1, [&](TfmDataExport& dialog) {
            Type(dialog, "edFileName", target);
            Settle();
            // An empty encoding means that the preset is left alone, which has to be UTF8.
            if (encoding.isEmpty())
                EXPECT_EQ(Child<QComboBox>(dialog, "cbEncoding").currentText(), "UTF8");
            else
                Choose(dialog, "cbEncoding", encoding);
            Trigger(dialog, "aReady");
            Settle();
        }));
    };
    exportTo({});
    EXPECT_EQ(ReadCSVField(target, "utf-8"), "Привет 日本");
    EXPECT_EQ(dialogs_.Messages.last(), "Data has been exported to file '" + target + "' successfully.");

    exportTo("ANSI");
    // Each missing character becomes one question mark, 6 + 2 = 8, the number in the warning. The
    // warning is the last message, where the UTF-8 run ended with the success text.
    EXPECT_EQ(ReadCSVField(target, "cp1252"), "?????? ??");
    EXPECT_EQ(dialogs_.Messages.last(),
              "Warning: 8 character(s) that the encoding ANSI lacks were written to " + target + " as \"?\"");
}

// The size is kept even though the first dialog is left with Cancel. Both are opened through the
// same form manager.
TEST_F(TDataExportCommandTest, TheDialogReopensWhereItWasLeft) {
    Export(0, [](TfmDataExport& dialog) {
        dialog.resize(780, 560);
        Settle();
        EXPECT_EQ(dialog.size(), QSize(780, 560));
        Click(dialog, "Cancel");
    });
    Export(0, [](TfmDataExport& dialog) { EXPECT_EQ(dialog.size(), QSize(780, 560)); });
}

} // namespace
} // namespace morvane
