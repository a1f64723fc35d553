"""One hostile table in every text and document format, read back by programs that we did not write."""

import csv
import datetime
import json
import re
import subprocess

import dbfread
import docx
import pytest
from lxml import etree, html

ENCODINGS = ["cp1252", "utf-8", "utf-16-le", "utf-32-le", "cp437", "mac-roman"]
CAPTIONS = ["1st: text", "big", "real", "day", "flag"]
ROWS = [
    ['"q", a;b <&> \\ (é)', "9007199254740993", "1234.50", "1800-01-01", "True"],
    ["# $ % & ^ _ { } ~", "-1", "-0.25", "2024-02-29", "False"],
    ["a\tb\nc\r\nd", "", "", "", ""],
    ["null", "0", "", "", ""],
    ["", "7", "", "", ""],
    ["\x01😀Ж", "8", "", "", ""],
]
LONG_TEXT = "".join(str(100000 + number) for number in range(12000))


@pytest.fixture
def export(tool, tmp_path):
    def run(extension, *options, sample="hostile", encoding="utf-8"):
        path = tmp_path / f"{sample}.{extension}"
        tool("export_sample", sample, path, f"common_options/text_file_encoding={ENCODINGS.index(encoding)}", *options)
        return path

    return run


def output_of(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=120, **options).stdout


def with_each(change, rows):
    return [[change(value) for value in row] for row in rows]


def one_kind_of_break(text):
    return text.replace("\r\n", "\n")


@pytest.mark.parametrize("encoding", ENCODINGS)
def test_csv(export, encoding):
    with open(export("csv", "data_formats/decimal_separator=,", encoding=encoding), encoding=encoding, newline="") as file:
        rows = list(csv.reader(file))
    expected = with_each(lambda value: value.replace(".", ",").encode(encoding, "replace").decode(encoding), ROWS)
    assert rows == [CAPTIONS, *expected]


@pytest.mark.parametrize("encoding", ENCODINGS)
def test_json_loses_nothing_in_any_encoding(export, encoding):
    document = json.loads(export("json", encoding=encoding).read_bytes())
    assert document["rowdata"]["rows"] == [dict(zip(CAPTIONS, row)) for row in ROWS]


@pytest.mark.parametrize("encoding, option", [
    *[(encoding, "xml/data_location=0") for encoding in ENCODINGS],
    ("cp1252", "xml/data_location=1"), ("cp1252", "xml/encoding=UTF-8"), ("utf-8", "xml/encoding=iso-8859-5"),
    ("cp1252", "xml/encoding=UTF-16"), ("utf-16-le", "xml/encoding=UTF-8")])
def test_xml_loses_only_what_xml_forbids(export, encoding, option):
    path = export("xml", option, encoding=encoding)
    if encoding != "utf-32-le":  # xmllint takes its mark for that of UTF-16
        output_of("xmllint", "--noout", path)
    rows = [row.values() or [cell.text or "" for cell in row] for row in etree.fromstring(path.read_bytes()).iter("ROW")]
    assert rows == with_each(lambda value: value.replace("\x01", "\ufffd"), ROWS)


def test_dbf_holds_raw_values(export):
    table = dbfread.DBF(export("dbf", "data_formats/null=NULL", "data_formats/boolean_true=yes"), encoding="utf-8")
    assert [list(record.values()) for record in table] == [
        [ROWS[0][0], 9007199254740993, 1234.5, datetime.date(1800, 1, 1), True],
        [ROWS[1][0], -1, -0.25, datetime.date(2024, 2, 29), False],
        *[[text, int(big) if big else None, None, None, None] for text, big, *_ in ROWS[2:]]]


def test_dbf_stores_every_memo(export):
    table = dbfread.DBF(export("dbf", sample="long", encoding="cp1252"), encoding="cp1252")
    assert [record["NOTE"] for record in table] == ["first", LONG_TEXT, None, "lést"]


@pytest.mark.parametrize("extension, assumed_encoding", [("dif", "cp1252"), ("slk", "utf-8")])
def test_libreoffice_reads_the_spreadsheet_exchange_formats(export, convert, extension, assumed_encoding):
    path = export(extension, sample="printable", encoding=assumed_encoding)
    with open(convert(path, "csv:Text - txt - csv (StarCalc):44,34,76"), newline="") as file:
        rows = list(csv.reader(file))
    expected = [CAPTIONS, *with_each(one_kind_of_break, ROWS[:-1])]
    if extension == "dif":  # its numbers are numbers, which the reader shows in its own way
        assert float(rows[1][1]) == pytest.approx(9007199254740993)
        expected[1][1:3] = [rows[1][1], "1234.5"]
    assert rows == expected


@pytest.mark.parametrize("extension, target", [("rtf", "docx"), ("html", "docx:MS Word 2007 XML")])
def test_libreoffice_reads_the_documents(export, convert, extension, target):
    table = docx.Document(convert(export(extension), target)).tables[0]
    rows = [[cell.text.replace("\xa0", " ").strip() for cell in row.cells] for row in table.rows]
    assert rows[:3] + rows[4:6] == [CAPTIONS, *ROWS[:2], *ROWS[3:5]]
    assert rows[3][0] == ("a\tb\nc\nd" if extension == "rtf" else "a b c\nd")
    assert rows[6][0].endswith("😀Ж")


def test_html_in_an_8_bit_encoding_refers_to_what_it_lacks(export):
    cells = html.fromstring(export("html", encoding="cp1252").read_text("cp1252")).xpath("//td[1]/text()")
    assert cells[-1].endswith("😀Ж")


def test_pdf_shows_every_value(export):
    path = export("pdf", "pdf/page/oreintation=1", "pdf/page/format=2")
    output_of("qpdf", "--check", path)
    assert "1189 x 840" in output_of("pdfinfo", path)
    text = output_of("pdftotext", "-raw", path, "-")
    assert all(value in text for value in CAPTIONS + ROWS[0] + ROWS[1])


def test_a_pdf_row_goes_on_over_pages_and_stays_on_the_paper(export):
    path = export("pdf", sample="long")
    output_of("qpdf", "--check", path)
    text = re.sub(r"\s", "", output_of("pdftotext", "-raw", path, "-"))
    assert text == f"idnote1first2{LONG_TEXT}34lést"


@pytest.mark.parametrize("encoding", ["cp1252", "utf-16-le", "cp437", "mac-roman"])
def test_latex_compiles(export, encoding):
    path = export("tex", sample="printable", encoding=encoding)
    output_of("pdflatex", "-interaction=nonstopmode", "-halt-on-error", path.name, cwd=path.parent, errors="replace")
    text = output_of("pdftotext", "-layout", path.with_suffix(".pdf"), "-").replace(" ", "")
    assert all(value in text for value in ("<&>\\(", "#$%&", "{}", "9007199254740993", "1800-01-01"))
