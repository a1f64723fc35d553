/*
 * Copies the given parts, one after another, into the single stream "Workbook" of a compound
 * document. Three outputs are stacked on one C file: the sink, the document on it and the stream
 * within that. CopyInto fills the stream, and SaveWorkbookFile closes the layers from the inside
 * out and raises ExlsFileError when a step reports failure.
 */
#include "export/office/xls/biff_records.h"
#include "platform/files/file.h"
#include "platform/text/format.h"

#include <cerrno>
#include <cstdio>
#undef signals
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

namespace morvane {
namespace {

struct TUnref {
    void operator()(GsfOutput* output) const {
        // On success the stream and the document are closed by hand, so that their results can be
        // tested; this check keeps them from being closed twice.
        if (!gsf_output_is_closed(output))
            gsf_output_close(output);
        g_object_unref(output);
    }
};
using TOutput = std::unique_ptr<GsfOutput, TUnref>;

bool CopyInto(GsfOutput* stream, QIODevice& part) {
    QByteArray block(1 << 16, Qt::Uninitialized);
    part.seek(0);
    while (const qint64 count = ReadBytes(part, block.data(), block.size())) {
        if (!gsf_output_write(stream, size_t(count), reinterpret_cast<const guint8*>(block.constData())))
            return false;
    }
    return true;
}

} // namespace

void SaveWorkbookFile(const QString& fileName, std::initializer_list<QIODevice*> parts) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(QFile::encodeName(fileName), "wbe"), std::fclose);
    if (!file)
        throw ExlsFileError(Format("Cannot create file %s", fileName) + ". " + qt_error_string(errno));

    bool written = false;
    {
        // TRUE leaves the C file open when the sink closes, so its error flag can still be read
        // and its closing checked below.
        const TOutput sink(gsf_output_stdio_new_FILE(fileName.toUtf8(), file.get(), TRUE));
        const TOutput document(GSF_OUTPUT(gsf_outfile_msole_new(sink.get())));
        const TOutput stream(gsf_outfile_new_child(GSF_OUTFILE(document.get()), "Workbook", FALSE));
        written = std::ranges::all_of(parts, [&](QIODevice* part) { return CopyInto(stream.get(), *part); }) &&
                  gsf_output_close(stream.get()) && gsf_output_close(document.get()) && !gsf_output_error(sink.get());
    }
    // The library does not look at the result of every write; the stream's own error flag does.
    if (!written || std::ferror(file.get()) || std::fclose(file.release()) != 0)
        throw ExlsFileError(Format("Error writing output file \"%s\". %s", fileName, qt_error_string(errno)));
}

} // namespace morvane
