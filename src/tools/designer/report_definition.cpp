/*
 * Keeps the report's model in order and carries it to and from XML. Names are handed out by
 * UniqueName, and AddBand puts a band at its place in the printing order. Save writes the page,
 * the data set names, the properties and then the bands with their objects; Load takes these
 * elements in any order and skips those it does not know. Numbers from a file pass through Number,
 * which holds them within bounds. Load builds a separate report and takes it over only at the end,
 * so a failed load leaves the present one as it was.
 */
#include "tools/designer/report_definition.h"

#include "platform/errors.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace morvane {
namespace {

// Indexed by TBandKind, so the order must match the enum. The words are also written to files and
// start the names of new bands; a changed word makes BandKindOf refuse files saved with the old
// one.
const char* const kBandNames[] = {"ReportTitle", "PageHeader", "MasterData", "DetailData", "PageFooter"};

// The comparison is exact, including case. A missing kind arrives as an empty name and raises like
// an unknown one, which ends the whole load.
TBandKind BandKindOf(QStringView name, const QXmlStreamReader& xml) {
    for (int kind = bkReportTitle; kind <= bkPageFooter; ++kind) {
        if (name == QLatin1String(kBandNames[kind]))
            return TBandKind(kind);
    }
    throw EError(QString("Unknown band kind \"%1\" (line %2)").arg(name).arg(xml.lineNumber()));
}

/// Millimetres that a file may ask for; a page of a kilometre would only make pictures that cannot be allocated.
constexpr double kLongest = 5000;

/// A number of the file within the bounds; one that is missing or no number gives the fallback.
double Number(const QXmlStreamAttributes& attributes, const char* name, double fallback = 0, double lowest = 0,
              double highest = kLongest) {
    bool ok = false;
    const double value = attributes.value(name).toDouble(&ok);
    // The check for a finite value comes first because std::clamp would let a NaN through. For a
    // font size, "900" gives 400, while "abc" gives the fallback of 10.
    return ok && std::isfinite(value) ? std::clamp(value, lowest, highest) : fallback;
}

void WriteObject(QXmlStreamWriter& xml, const TReportObject& object) {
    xml.writeStartElement(object.Kind == rkField ? "field" : "text");
    // Attributes must all be written before any text of the element, which is why the text comes
    // last. QString::number uses a point in every locale and keeps six significant digits, so
    // 12.34567 is stored as 12.3457.
    xml.writeAttribute("name", object.Name);
    xml.writeAttribute("left", QString::number(object.Bounds.left()));
    xml.writeAttribute("top", QString::number(object.Bounds.top()));
    xml.writeAttribute("width", QString::number(object.Bounds.width()));
    xml.writeAttribute("height", QString::number(object.Bounds.height()));
    xml.writeAttribute("font", object.FontName);
    xml.writeAttribute("size", QString::number(object.FontSize));
    // Written only when set; ReadObject takes a missing attribute as not bold.
    if (object.Bold)
        xml.writeAttribute("bold", "1");
    xml.writeAttribute("align", QString::number(object.Align));
    if (object.Kind == rkField) {
        xml.writeAttribute("dataset", object.DataSet);
        xml.writeAttribute("field", object.Field);
    } else
        xml.writeCharacters(object.Text);
    xml.writeEndElement();
}

TReportObject ReadObject(QXmlStreamReader& xml) {
    // The attributes are copied first, because reading the text moves the reader on and they would
    // be gone.
    const QXmlStreamAttributes attributes = xml.attributes();
    TReportObject object;
    object.Kind = xml.name() == QLatin1String("field") ? rkField : rkText;
    object.Name = attributes.value("name").toString();
    object.Bounds = QRectF(Number(attributes, "left"), Number(attributes, "top"), Number(attributes, "width", 40),
                           Number(attributes, "height", 6));
    object.FontName = attributes.value("font").toString();
    object.FontSize = int(Number(attributes, "size", 10, 1, 400));
    object.Bold = attributes.value("bold") == QLatin1String("1");
    object.Align = int(Number(attributes, "align", Qt::AlignLeft));
    object.DataSet = attributes.value("dataset").toString();
    object.Field = attributes.value("field").toString();
    // This also moves the reader to the object's end tag, so the loop in Load finds the next
    // object. An element inside the text puts the reader into an error, which Load raises at its
    // end.
    object.Text = xml.readElementText();
    return object;
}

} // namespace

QString BandKindName(TBandKind kind) {
    return kBandNames[kind];
}

// The new band goes before the first band of a later kind, and so after those of its own kind.
// With a title, a master and a footer band, a second master band lands before the footer. The
// insertion moves the bands behind it and may move all of them, so earlier references and indexes
// no longer hold; the returned reference lasts until the next such change.
TReportBand& TReportDefinition::AddBand(TBandKind kind, const QString& dataSet) {
    TReportBand band;
    band.Kind = kind;
    band.Name = UniqueName(BandKindName(kind));
    band.DataSet = dataSet;
    // The bands stand in the order in which they print.
    const auto place = std::ranges::find_if(Bands, [kind](const TReportBand& other) { return other.Kind > kind; });
    return *Bands.insert(place, band);
}

// Bands and objects share one set of names. Counting starts at 1 each time, so the number of a
// deleted item is used again: with MasterData1 and MasterData3 present, the next is MasterData2.
QString TReportDefinition::UniqueName(const QString& prefix) const {
    for (int number = 1;; ++number) {
        const QString name = prefix + QString::number(number);
        const bool taken = std::ranges::any_of(Bands, [&name](const TReportBand& band) {
            return band.Name == name || std::ranges::any_of(band.Objects, [&name](const TReportObject& object) {
                       return object.Name == name;
                   });
        });
        if (!taken)
            return name;
    }
}

// The name is replaced in the list of sources, the bands and the objects together, as they are
// tied only by its text. An empty `from` would match each band and object without a data set.
void TReportDefinition::RenameDataSet(const QString& from, const QString& to) {
    for (QString& name : DataSources) {
        if (name == from)
            name = to;
    }
    for (TReportBand& band : Bands) {
        if (band.DataSet == from)
            band.DataSet = to;
        for (TReportObject& object : band.Objects) {
            if (object.DataSet == from)
                object.DataSet = to;
        }
    }
}

// The listed sources come first in their own order, then names that only bands or objects use, in
// the order they are met. Save writes this list, so after a load DataSources holds the used names
// too.
QStringList TReportDefinition::DataSetNames() const {
    QStringList names = DataSources;
    const auto add = [&names](const QString& name) {
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    };
    for (const TReportBand& band : Bands) {
        add(band.DataSet);
        for (const TReportObject& object : band.Objects)
            add(object.DataSet);
    }
    return names;
}

void TReportDefinition::Save(QIODevice& device) const {
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("report");
    xml.writeAttribute("version", "1");
    xml.writeAttribute("paper-width", QString::number(PaperWidth));
    xml.writeAttribute("paper-height", QString::number(PaperHeight));
    xml.writeAttribute("margin", QString::number(Margin));
    for (const QString& name : DataSetNames()) {
        xml.writeStartElement("dataset");
        xml.writeAttribute("name", name);
        xml.writeEndElement();
    }
    for (const TReportProperty& property : Properties) {
        xml.writeStartElement("property");
        xml.writeAttribute("name", property.Name);
        xml.writeAttribute("value", property.Value);
        xml.writeEndElement();
    }
    for (const TReportBand& band : Bands) {
        xml.writeStartElement("band");
        xml.writeAttribute("kind", BandKindName(band.Kind));
        xml.writeAttribute("name", band.Name);
        xml.writeAttribute("height", QString::number(band.Height));
        if (!band.DataSet.isEmpty())
            xml.writeAttribute("dataset", band.DataSet);
        for (const TReportObject& object : band.Objects)
            WriteObject(xml, object);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer remembers a failed write, so one check at the end covers them all. Part of the
    // report may already be in the device by then.
    if (xml.hasError())
        throw EError("The report cannot be written");
}

// Bands and objects are replaced as a whole, so pointers and indexes into the old ones are void
// after a successful load.
void TReportDefinition::Load(QIODevice& device) {
    QXmlStreamReader xml(&device);
    TReportDefinition loaded;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("report"))
        throw EError(QString("This is not a report file (line %1)").arg(xml.lineNumber()));
    const QXmlStreamAttributes page = xml.attributes();
    loaded.PaperWidth = Number(page, "paper-width", 210, 10);
    loaded.PaperHeight = Number(page, "paper-height", 297, 10);
    // The margin may take at most a quarter of the shorter side, 52.5 mm on paper of 210 by 297,
    // which leaves at least half of the width between the two margins.
    loaded.Margin = Number(page, "margin", 10, 0, std::min(loaded.PaperWidth, loaded.PaperHeight) / 4);
    // The loop steps from one child of the root to the next, so each branch has to read its
    // element to the end. Without the skip, the reader would go down into the element or stop at
    // its end tag and leave the loop early.
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("band")) {
            TReportBand band;
            band.Kind = BandKindOf(attributes.value("kind"), xml);
            band.Name = attributes.value("name").toString();
            band.Height = Number(attributes, "height", 10);
            band.DataSet = attributes.value("dataset").toString();
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("text") || xml.name() == QLatin1String("field"))
                    band.Objects.push_back(ReadObject(xml));
                else
                    xml.skipCurrentElement();
            }
            loaded.Bands.push_back(std::move(band));
        } else if (xml.name() == QLatin1String("dataset")) {
            loaded.DataSources << attributes.value("name").toString();
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("property")) {
            loaded.Properties.push_back({attributes.value("name").toString(), attributes.value("value").toString()});
            xml.skipCurrentElement();
        } else
            xml.skipCurrentElement();
    }
    // The loops end in the same way at the end of the report and at broken XML; only this check
    // tells them apart and keeps half a report from being taken over.
    if (xml.hasError())
        throw EError(QString("The report file is damaged: %1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber()));
    *this = std::move(loaded);
}

} // namespace morvane
