/// The four layouts of the plain-text writer.
#pragma once

#include "export/writers/ascii_export.h"

namespace morvane {

/// Lives for one run, and borrows all that it is given.
class TTextForm {
public:
    using TCells = std::vector<QStringView>;

    TTextForm(const TDocExportASCII& settings, TDocExportColumns& columns, TDocExportWriter& writer)
        : settings_(settings), columns_(columns), writer_(writer) {}
    virtual ~TTextForm() = default;

    virtual void Begin() = 0;
    virtual void WriteCaptions(const TCells& captions) = 0;
    /// `record` counts from 0.
    virtual void WriteRecord(const TCells& cells, qint64 record) = 0;
    virtual void End() = 0;

protected:
    /// Writes line_ and empties it.
    void Flush();
    void ReportFetched(qint64 count) const;

    const TDocExportASCII& settings_;
    TDocExportColumns& columns_;
    TDocExportWriter& writer_;
    QString line_;
};

/// The form that `settings` ask for.
std::unique_ptr<TTextForm> CreateTextForm(const TDocExportASCII& settings, TDocExportColumns& columns,
                                          TDocExportWriter& writer);

} // namespace morvane
