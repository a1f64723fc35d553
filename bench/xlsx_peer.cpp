// The peer of the XLSX export: the same rows from SQLite through libxlsxwriter in its constant-memory mode.
//   xlsx_peer <database> <workbook>

#include <cstdio>
#include <sqlite3.h>
#include <xlsxwriter.h>

int main(int argc, char** argv) {
    sqlite3* database = nullptr;
    sqlite3_stmt* rows = nullptr;
    // The order matters: argv[1] is read only once the count is right, and the prepare needs the
    // opened database.
    if (argc != 3 || sqlite3_open(argv[1], &database) != SQLITE_OK ||
        sqlite3_prepare_v2(database, "SELECT * FROM rows", -1, &rows, nullptr) != SQLITE_OK) {
        std::fputs("usage: xlsx_peer <database with a table \"rows\"> <workbook>\n", stderr);
        return 2;
    }

    lxw_workbook_options options{};
    // In this mode the library keeps just the current row, so cells must arrive in ascending row
    // order, as the loop below sends them.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(argv[2], &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (lxw_row_t row = 0; sqlite3_step(rows) == SQLITE_ROW; ++row) {
        for (lxw_col_t column = 0; column < sqlite3_column_count(rows); ++column) {
            // SQLite types belong to values, not columns, so each cell is asked. A NULL takes the
            // number branch and is written as 0.
            if (sqlite3_column_type(rows, column) == SQLITE_TEXT)
                worksheet_write_string(sheet, row, column,
                                       reinterpret_cast<const char*>(sqlite3_column_text(rows, column)), nullptr);
            else
                worksheet_write_number(sheet, row, column, sqlite3_column_double(rows, column), nullptr);
        }
    }
    // Closing is what assembles the workbook file, so its result decides the exit code.
    return workbook_close(workbook) == LXW_NO_ERROR ? 0 : 1;
}
