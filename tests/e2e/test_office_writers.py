"""XLS, XLSX, DOCX, ODS and ODT files, read back by programs that we did not write."""

import csv
import datetime
import zipfile

import docx
import openpyxl
import pytest
import xlrd
from PIL import Image

FORMATS = ["xls", "xlsx", "docx", "ods", "odt"]
TEXT = '"q", <&> \\ (é)😀中'
EXACT = "123456789012345678901234.567890"


@pytest.fixture
def write(tool, tmp_path):
    def run(sample, extension, *arguments):
        path = tmp_path / f"{sample}.{extension}"
        tool("office_sample", sample, path, *arguments)
        return path

    return run


def sheet_rows(sheet):
    return [sheet.row_values(i) for i in range(sheet.nrows)]


def test_xls_keeps_hostile_values(write):
    book = xlrd.open_workbook(write("hostile", "xls"))
    sheet = book.sheet_by_name("Sheet 1")
    assert sheet_rows(sheet)[1:] == [
        [TEXT, "9007199254740993", EXACT, 0.1 + 0.2, 39448.5, 1, -2147483647, -1234.5678, "x"],
        [" a\tb\nc\nd ", str(-(2**63)), 1.5, -1e-7, "1800-01-01 00:00:00", 0, 0, 0, "_x0041_\x01"],
        ["null"] * 9,
    ]
    assert (sheet.cell_type(1, 4), sheet.cell_type(1, 5)) == (xlrd.XL_CELL_DATE, xlrd.XL_CELL_BOOLEAN)


@pytest.mark.parametrize("read_only", [False, True])
def test_xlsx_keeps_hostile_values(write, read_only):
    rows = list(openpyxl.load_workbook(write("hostile", "xlsx"), read_only=read_only)["sheet1"].values)
    noon = datetime.datetime(2008, 1, 1, 12)
    assert rows[1] == (TEXT, "9007199254740993", EXACT, 0.1 + 0.2, noon, "True", -2147483647, -1234.5678, "x")
    assert rows[2][:5] == (" a\tb\r\nc\nd ", str(-(2**63)), 1.5, -1e-7, "1800-01-01 00:00:00")
    assert rows[3:] == [("null",) * 9]


def test_docx_keeps_hostile_values(write):
    rows = [[cell.text for cell in row.cells] for row in docx.Document(write("hostile", "docx")).tables[0].rows]
    assert rows[1][:3] == [TEXT, "9007199254740993", EXACT]
    assert (rows[2][0], rows[2][-1]) == (" a\tb\nc\nd ", "_x0041_\ufffd")


@pytest.mark.parametrize("extension", FORMATS)
def test_libreoffice_reads_hostile_values(write, convert, extension):
    path = write("hostile", extension)
    if extension in ("docx", "odt"):
        text = convert(path, "txt:Text (encoded):UTF8").read_text()
        assert all(value in text for value in (TEXT, EXACT, " a\tb\nc\nd ", "1800-01-01"))
        return
    with open(convert(path, "csv:Text - txt - csv (StarCalc):44,34,76"), newline="") as file:
        rows = list(csv.reader(file))
    assert rows[1][:5] == [
        TEXT, "9007199254740993", EXACT, "0.30", "2008-01-01 12:00:00"]
    assert rows[2][0].count("\n") == 2 and rows[2][-1].startswith("_x0041_")


@pytest.mark.parametrize("extension", ["ods", "odt"])
def test_opendocument_package_is_what_its_manifest_says(write, extension):
    with zipfile.ZipFile(write("styled", extension, "lines")) as package:
        first = package.infolist()[0]
        assert (first.filename, first.compress_type, first.extra) == ("mimetype", zipfile.ZIP_STORED, b"")
        manifest = package.read("META-INF/manifest.xml").decode()
        listed = {piece.split('"')[0] for piece in manifest.split('full-path="')[1:]}
        assert {name for name in listed if not name.endswith("/")} <= set(package.namelist())


def test_xlsx_styles_and_strips(write):
    sheet = openpyxl.load_workbook(write("styled", "xlsx", "lines")).active
    assert (sheet["A1"].alignment.horizontal, sheet["A9"].value) == ("justify", "Footer")
    assert (sheet["A2"].font.b, sheet["A2"].fill.fgColor.rgb[2:], sheet["A2"].border.left.style) == (True, "000080", "thin")
    assert [sheet.cell(row, 3).fill.patternType for row in (3, 4, 5)] == [None, "solid", None]
    assert sheet["C4"].number_format == "#,###,##0.00"


@pytest.mark.parametrize("count, options, sizes", [
    (65535, [], [65536]), (65536, [], [65536, 2]), (65535, ["lines"], [65536, 5])])
def test_a_full_xls_sheet_goes_on_in_another(write, count, options, sizes):
    sheets = xlrd.open_workbook(write("rows", "xls", count, *options)).sheets()
    assert [(sheet.name, sheet.nrows) for sheet in sheets] == [(f"Sheet {i + 1}", n) for i, n in enumerate(sizes)]
    assert [value for sheet in sheets for value in sheet.col_values(0) if isinstance(value, float)] == list(range(1, count + 1))


def test_xls_texts_cross_records_whole(write, tool, tmp_path):
    lengths = [4110, 4111, 4112, 8222, 32767]
    sheet = xlrd.open_workbook(write("long", "xls", *lengths)).sheet_by_index(0)
    assert sheet.col_values(0)[1:] == ["ж" * (length - 2) + "😀" for length in lengths]
    for extension in ("xls", "xlsx"):
        assert "String too large" in tool("office_sample", "long", tmp_path / f"a.{extension}", 32768, check=False).stderr


def test_xls_aborted_before_its_rows_is_a_workbook(write):
    assert sheet_rows(xlrd.open_workbook(write("aborted", "xls")).sheet_by_index(0)) == [["id", "name", "amount"]]


def test_xls_notes_links_aggregates_charts_and_pictures(write, convert, tmp_path):
    picture = Image.effect_mandelbrot((61, 37), (-2, -1, 1, 1), 50).convert("RGB")
    files = [tmp_path / f"picture.{kind}" for kind in ("gif", "bmp", "png", "jpg")]
    for file in files:
        picture.save(file)
    path = write("decorated", "xls", *files)

    sheet = xlrd.open_workbook(path, formatting_info=True).sheet_by_index(0)
    assert (sheet.cell_value(1, 1), sheet.cell_value(0, 5), sheet.merged_cells) == ("mine", 2.5, [(0, 1, 5, 7)])
    assert [link.url_or_path for link in sheet.hyperlink_list] == ["https://example.org/", "é.txt"]
    assert sheet.cell_note_map[0, 2].text == "First line\nSecond"

    converted = convert(path, "xlsx")
    sheet = openpyxl.load_workbook(converted).active
    assert (sheet["D5"].value, sheet["D9"].value) == ("=SUM(D2:D4)", "=SUM(D6:D8)")
    assert sheet["C1"].comment.text == "First line\nSecond"
    with zipfile.ZipFile(converted) as package:
        assert "$D$2:$D$8" in package.read("xl/charts/chart1.xml").decode()
        stored = [Image.open(package.open(name)).convert("RGB") for name in package.namelist() if name.endswith(".png")]
        assert stored and all(image.tobytes() == picture.tobytes() for image in stored)


def test_xls_items_over_the_data_keep_it_and_open_in_both_readers(tool, tmp_path, convert):
    path = tmp_path / "overlaid.xls"
    warnings = tool("office_sample", "overlaid", path).stdout
    assert "Warning: The merged cells (300, 1, 302, 2) of sheet " in warnings and "past column 256" in warnings
    sheet = xlrd.open_workbook(path, formatting_info=True).sheet_by_index(0)
    # The value stays under its link, and a link on an empty cell shows its title.
    assert (sheet.cell_value(1, 1), sheet.cell_value(2, 4)) == ("Group 1", "On its own")
    links = {(link.frowx, link.fcolx): link.url_or_path for link in sheet.hyperlink_list}
    assert links == {(1, 1): "https://example.org/a", (2, 4): "https://example.org/b"}
    assert sheet.merged_cells == [(3, 5, 5, 7)]
    assert (sheet.cell_note_map[0, 2].text, sheet.cell_note_map[0, 3].text) == ("", "Fine")

    converted = openpyxl.load_workbook(convert(path, "xlsx")).active
    assert (converted["B2"].value, converted["B2"].hyperlink.target) == ("Group 1", "https://example.org/a")
    assert converted["E3"].value == "On its own" and converted["D1"].comment.text == "Fine"
    assert [str(cells) for cells in converted.merged_cells.ranges] == ["F4:G5"]


@pytest.mark.parametrize("extension", FORMATS + ["mdb"])
def test_a_full_disk_raises_and_leaves_nothing(tool, tmp_path, monkeypatch, extension):
    spool = tmp_path / "temporary"
    spool.mkdir()
    monkeypatch.setenv("TMPDIR", str(spool))
    target = tmp_path / f"full.{extension}"
    target.symlink_to("/dev/full")
    result = tool("office_sample", "rows", target, 5000, check=False)
    assert result.returncode == 1 and "No space left" in result.stderr
    assert not list(spool.iterdir())
