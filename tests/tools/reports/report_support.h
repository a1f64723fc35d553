/// A database with one object of each common kind, and the report of it written into a scratch folder.
#pragma once

#include "support/asa_database.h"
#include "support/settings_support.h"
#include "tools/reports/database_report.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <unistd.h>

namespace morvane {

inline const char* const kReportedSchema = R"(
GRANT CONNECT TO ann IDENTIFIED BY secret
GO
CREATE TABLE customers (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(40) NOT NULL DEFAULT 'x')
GO
CREATE TABLE orders (id INTEGER NOT NULL PRIMARY KEY, customer INTEGER NULL REFERENCES customers (id),
                     total NUMERIC(10,2) NULL CHECK (total >= 0))
GO
COMMENT ON TABLE orders IS 'What <customers> buy'
GO
CREATE INDEX orders_total ON orders (total)
GO
CREATE VIEW big_orders AS SELECT id, total FROM orders WHERE total > 100
GO
CREATE PROCEDURE count_orders(IN least INTEGER DEFAULT 1) BEGIN SELECT COUNT(*) FROM orders WHERE total >= least; END
GO
CREATE TRIGGER orders_check AFTER INSERT ON orders FOR EACH ROW BEGIN MESSAGE 'new order'; END
GO
)";

/// Every href and src of the pages below the folder that names no file there.
inline QStringList BrokenLinks(const QString& folder) {
    static const QRegularExpression link(R"re((?:href|src)="([^"]*)")re");
    QStringList broken;
    for (QDirIterator pages(folder, {"*.html"}, QDir::Files, QDirIterator::Subdirectories); pages.hasNext();) {
        const QString page = pages.next();
        QFile file(page);
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = link.globalMatch(text); match.hasNext();) {
            QString target = match.next().captured(1);
            if (target.contains("://") || target.startsWith('#'))
                continue;
            const QString resolved = QFileInfo(page).dir().filePath(target.replace("&amp;", "&"));
            if (!QFileInfo::exists(resolved))
                broken << page.mid(folder.size()) + " -> " + target;
        }
    }
    return broken;
}

} // namespace morvane

namespace morvane {

/// What a program prints on standard output; the test fails when it exits with an error.
inline QString RunReader(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program;
    EXPECT_EQ(process.exitCode(), 0) << program << ": " << QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace morvane

namespace morvane {

/// A page as the browser draws it, 800 pixels wide; null when the browser could not draw it.
inline QImage RenderInBrowser(const QString& page, const QString& picture) {
    QStringList arguments = {"--headless",
                             "--disable-gpu",
                             "--disable-quic",
                             "--no-first-run",
                             "--disable-background-networking",
                             "--disable-component-update",
                             "--disable-sync",
                             "--hide-scrollbars",
                             "--window-size=800,1000",
                             "--screenshot=" + picture,
                             "--user-data-dir=" + QFileInfo(picture).absolutePath() + "/browser-profile"};
    // The browser refuses to start as root with its sandbox; the project's users are not root.
    if (::geteuid() == 0)
        arguments << "--no-sandbox";
    QProcess browser;
    browser.start("chromium", arguments << QUrl::fromLocalFile(page).toString());
    EXPECT_TRUE(browser.waitForFinished(120000)) << "chromium";
    return QImage(picture);
}

/// How many pixels of the picture have nearly that colour.
inline int CountColour(const QImage& picture, QColor colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                                 std::abs(pixel.blue() - colour.blue()) <
                             24
                         ? 1
                         : 0;
        }
    return count;
}

/// Copies a written file or folder where MORVANE_SCREENSHOTS points, to be looked at.
inline void KeepForLooking(const QString& path, const QString& name) {
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QProcess::execute("cp", {"-r", path, QDir(folder).filePath(name)});
}

} // namespace morvane
