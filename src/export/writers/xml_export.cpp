/*
 * Turns records into one of two XML documents: a data packet, with metadata and rows held in
 * attributes or elements, or a table document under a dataroot element. BeginExport settles the
 * encoding first, then the names that depend on it, and only then writes the schema and the root
 * tag that use them. Each record is built in line_ from those names, with its values passing
 * through AppendValue. Meanwhile losses_ takes note of the cells, and its warnings come out once
 * the closing tags are written.
 */
#include "export/writers/xml_export.h"

#include "export/base/export_routines.h"
#include "export/writers/xml_names.h"
#include "platform/files/file.h"
#include "platform/text/format.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace morvane {
namespace {

constexpr char kOfficeDataNamespace[] = "urn:schemas-microsoft-com:officedata";

/// A parser reads a raw CR as LF.
const char16_t* TextEscape(char16_t unit) {
    if (unit == u'\r')
        return u"&#13;";
    // A character that XML forbids cannot be written as a reference either, so U+FFFD takes its
    // place.
    return IsForbiddenInXml(unit) ? u"\uFFFD" : MarkupEntity(unit);
}

/// In an attribute a parser reads raw line breaks and tabs as blanks.
const char16_t* AttributeEscape(char16_t unit) {
    return unit == u'\n' ? u"&#10;" : unit == u'\t' ? u"&#9;" : TextEscape(unit);
}

// Works on whole code points, because a character beyond U+FFFF is two units in a QString and XML
// allows no reference to half of such a pair. U+1F600 thus becomes one reference, not two.
QString WithAsciiOnly(const QString& text) {
    QString ascii;
    for (const char32_t codePoint : text.toUcs4())
        ascii += codePoint < 0x80 ? QString(QChar(codePoint)) : CharacterReference(codePoint);
    return ascii;
}

// Tells whether bytes below 0x80 mean ASCII in the named charset. The pattern has to match the
// whole name in either case, so "UTF-8" passes and "utf-16" does not; a name missing from the list
// counts as unsuitable.
bool IsSupersetOfAscii(const QString& charset) {
    static const QRegularExpression kKnown(
        R"(\A(utf-8|us-ascii|iso-8859-([1-9]|1[0356])|windows-125[0-8]|koi8-[ru])\z)",
        QRegularExpression::CaseInsensitiveOption);
    return kKnown.match(charset).hasMatch();
}

const char* SchemaTypeAttributes(const TDocExportColumn& column) {
    // The first match wins: an integer column gets its own type here whatever IsNumeric says of
    // it. A type that no test catches ends up as text.
    if (column.ColType == ectInteger || column.ColType == ectBigint)
        return R"(minOccurs="0" od:jetType="longinteger" od:sqlSType="int" type="xsd:int")";
    if (column.IsNumeric())
        return R"(minOccurs="0" od:jetType="currency" od:sqlSType="money" type="xsd:double")";
    if (column.IsDateOrTime())
        return R"(minOccurs="0" od:jetType="datetime" od:sqlSType="datetime" type="xsd:dateTime")";
    if (column.ColType == ectBoolean)
        return R"(minOccurs="1" od:jetType="yesno" od:sqlSType="bit" od:nonNullable="yes" type="xsd:boolean")";
    return R"(minOccurs="0" od:jetType="text" od:sqlSType="nvarchar")";
}

} // namespace

// Cuts only the last extension: "orders.old.xml" gives "orders.old". The row element and the
// schema reference are both derived from this name.
QString TDocExportXML::GetTableName() const {
    return QFileInfo(FileName).completeBaseName();
}

void TDocExportXML::BeginExport() {
    TDocExportText::BeginExport();
    // The order matters from here on: WriteDeclaration sets asciiOnly_, BuildNames reads it and
    // fills the names, and the schema needs those names.
    Writer().UseCharacterReferences();
    losses_.Clear();
    WriteDeclaration();
    BuildNames();
    if (ExportXSDSchema)
        WriteXSDSchema();
    Writer().WriteLn(RootStartTag());
}

void TDocExportXML::WriteDeclaration() {
    const QString real = CharsetName(Writer().CodePage());
    const bool isWide = Encoding == weUTF16 || Encoding == weUTF32;
    const bool namesReal = Options.Encoding.compare(real, Qt::CaseInsensitive) == 0;
    // The declaration may keep a charset that differs from the real one only if everything written
    // is ASCII. With windows-1252 bytes and "utf-8" in the options, utf-8 is declared and "é" goes
    // out as a character reference. With "utf-16" in the options the real charset is declared
    // instead.
    asciiOnly_ = !namesReal && !isWide && IsSupersetOfAscii(Options.Encoding);
    // The mark has to be the first thing in the file, ahead of the declaration.
    if (isWide)
        Writer().WriteBOM();
    // A version typed in the options goes into the declaration, where anything else would make the file unreadable.
    static const QRegularExpression kVersionNumber(R"(\A1\.[0-9]+\z)");
    const bool knownVersion = kVersionNumber.match(Options.Version).hasMatch();
    // "1.1" is taken over, "2.0" is replaced by 1.0 with a warning, and an empty version becomes
    // 1.0 without one.
    if (!knownVersion && !Options.Version.isEmpty())
        Warn(Format(R"("%s" is no version of XML, so %s says it is version 1.0)", Options.Version,
                    QFileInfo(FileName).fileName()));
    Writer().WriteLn(Format(R"(<?xml version="%s" encoding="%s" standalone="%s"?>)",
                            knownVersion ? Options.Version : "1.0", namesReal || asciiOnly_ ? Options.Encoding : real,
                            Options.StandAlone ? "yes" : "no"));
}

// Fills both lists in column order, so that a column's index finds its name. Names cannot contain
// character references, which is why element names fall back to plain ASCII when asciiOnly_ is
// set. The row name is built apart from the columns and may equal one of them.
void TDocExportXML::BuildNames() {
    const auto elementNames = [this](const QStringList& names) {
        return asciiOnly_ ? BuildXMLNames(names) : BuildXMLElementNames(names, Writer().CodePage());
    };
    QStringList names;
    for (const TDocExportColumn& column : Columns())
        names.append(column.Name);
    attributeNames_ = BuildXMLNames(names);
    elementNames_ = elementNames(names);
    rowName_ = IsPacket() ? "ROW" : elementNames({GetTableName()}).front();
}

QString TDocExportXML::RootStartTag() const {
    if (IsPacket())
        return R"(<DATAPACKET Version="2.0">)";
    QString tag = Format(R"(<dataroot xmlns:od="%s")", kOfficeDataNamespace);
    // The location carries no folder, so a reader looks for the schema beside the document.
    if (ExportXSDSchema)
        tag += Format(R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="%s")",
                      EscapeText(GetTableName() + ".xsd"));
    return tag + u'>';
}

// Writes a file of its own and leaves Writer() alone. It is UTF-8 whatever the document's
// encoding, to match the declaration in its first line. The names go in without escaping because
// valid XML names hold no markup characters, and they are the same ones that WriteDataRow uses.
void TDocExportXML::WriteXSDSchema() const {
    const QString annotation = "<xsd:annotation ><xsd:appinfo ></xsd:appinfo ></xsd:annotation >";
    QString schema = Format(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                            R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:od="%s">)"
                            R"(<xsd:element name="dataroot"><xsd:complexType><xsd:sequence>)"
                            R"(<xsd:element ref="%s" minOccurs="0" maxOccurs="unbounded"/></xsd:sequence>)"
                            R"(<xsd:attribute name="generated" type="xsd:dateTime"/></xsd:complexType></xsd:element>)"
                            R"(<xsd:element name="%s">%s<xsd:complexType ><xsd:sequence >)",
                            kOfficeDataNamespace, rowName_, rowName_, annotation);
    for (const TDocExportColumn& column : Columns())
        schema += Format(R"(<xsd:element name="%s" %s>%s</xsd:element >)", elementNames_[column.Index],
                         SchemaTypeAttributes(column), annotation);
    schema += "</xsd:sequence ></xsd:complexType ></xsd:element ></xsd:schema >";

    TOutputFile file(WithExtension(FileName, ".xsd"));
    file.Write(schema.toUtf8());
    file.Close();
}

QString TDocExportXML::GetColCaption(const TDocExportColumn& column) {
    // The label has its blanks turned into underscores before escaping: "Unit Price" becomes
    // "Unit_Price". The field name needs no escaping, since BuildXMLNames leaves only ASCII name
    // characters.
    return Format(R"(FieldName="%s" DisplayLabel="%s" FieldType="%s" FieldClass="TField")",
                  attributeNames_[column.Index], EscapeText(QString(column.Caption).replace(u' ', u'_')),
                  GetColTypeName(column.ColType));
}

void TDocExportXML::WriteCaptionRow() {
    if (!IsPacket())
        return;
    Writer().WriteLines({"<METADATA>", "<FIELDS>"});
    for (const TDocExportColumn& column : Columns())
        Writer().WriteLn("<FIELD " + GetColCaption(column) + "/>");
    Writer().WriteLines({"</FIELDS>", "</METADATA>"});
}

void TDocExportXML::BeforeExport() {
    if (IsPacket())
        Writer().WriteLn("<ROWDATA>");
}

void TDocExportXML::WriteDataRow() {
    // Emptying the string instead of making a new one lets its memory serve the next record.
    line_.resize(0);
    line_.append(u'<').append(rowName_);
    if (UsesAttributes()) {
        // Gives a row such as <ROW ID="1" NAME="A"/>, while the other branch gives
        // <ROW><ID>1</ID><NAME>A</NAME></ROW>.
        for (const TDocExportCol& cell : Row()) {
            losses_.Note(cell, PlainCellText(cell));
            line_.append(u' ').append(attributeNames_.at(cell.ColumnIndex)).append(QStringView(u"=\""));
            AppendValue(line_, PlainCellText(cell), true);
            line_.append(u'"');
        }
        line_.append(QStringView(u"/>\r\n"));
    } else {
        line_.append(u'>');
        for (const TDocExportCol& cell : Row()) {
            losses_.Note(cell, PlainCellText(cell));
            const QString& name = elementNames_.at(cell.ColumnIndex);
            AppendValue(line_.append(u'<').append(name).append(u'>'), PlainCellText(cell), false);
            line_.append(QStringView(u"</")).append(name).append(u'>');
        }
        line_.append(QStringView(u"</")).append(rowName_).append(QStringView(IsPacket() ? u">" : u">\r\n"));
    }
    Writer().Write(line_);
}

void TDocExportXML::AfterExport() {
    Writer().WriteLines(IsPacket() ? QStringList{"</ROWDATA>", "</DATAPACKET>"} : QStringList{"</dataroot>"});
    // The warnings have to wait until here, because losses_ is fed cell by cell while the rows are
    // written.
    for (const QString& warning : losses_.Warnings(Columns(), FileName))
        Warn(warning);
}

QString TDocExportXML::EscapeText(const QString& text) const {
    QString escaped;
    AppendValue(escaped, text, true);
    return escaped;
}

void TDocExportXML::AppendValue(QString& out, QStringView text, bool inAttribute) const {
    const auto escape = [inAttribute](char16_t unit) { return inAttribute ? AttributeEscape(unit) : TextEscape(unit); };
    // Markup is escaped before the other characters become references. The other way round, the
    // "&" that opens each reference would itself be escaped and the reader would see the reference
    // as text.
    if (asciiOnly_)
        out += WithAsciiOnly(Escaped(text, escape));
    else
        AppendEscaped(out, text, escape);
}

} // namespace morvane
