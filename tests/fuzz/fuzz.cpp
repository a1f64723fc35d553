// Feeds mutated files to one reader for a while:
//   fuzzer <target> <seconds> <work folder> <seed file>...
// Refusing an input is fine. A crash, a failed assertion, a foreign exception or an input that takes a minute is a
// fault; the input then stays in the work folder. So is a report of the sanitizers from a child process, where the
// readers that run a library would only see the child end early: reports go to files in the work folder, which the
// fuzzer looks at after each input. tests/fuzz/run makes the seeds and runs every target.

#include "fuzz/targets.h"
#include "platform/files/file.h"
#include "platform/files/zip.h"
#include "platform/system/isolated_producer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QRandomGenerator>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace morvane;

namespace {

constexpr int kSecondsPerInput = 60;
/// Mutated files send libmdb into endless loops often, and a second of work is far more than any seed takes.
constexpr std::chrono::seconds kMostBusyTimeOfChild{1};

qsizetype Below(qsizetype limit) {
    return limit > 0 ? qsizetype(QRandomGenerator::global()->bounded(qint64(limit))) : 0;
}

QByteArray PieceOf(const QByteArray& bytes) {
    return bytes.mid(Below(bytes.size()), 1 + Below(1 << Below(9)));
}

/// A place in the bytes, seldom within the runs of zeros that binary formats are padded with.
qsizetype PlaceIn(const QByteArray& bytes) {
    qsizetype place = Below(bytes.size());
    for (int tries = 0; tries < 20 && bytes.mid(place, 16).count('\0') == 16; ++tries)
        place = Below(bytes.size());
    return place;
}

QByteArray Mutate(QByteArray bytes, const QByteArray& other) {
    static const QByteArrayList numbers{
        "\xFF", "\xFF\xFF", "\xFF\x7F", "\xFF\xFF\xFF\x7F", "\xFF\xFF\xFF\xFF", QByteArray(4, '\0')};
    static const QByteArrayList words{
        "-1", "0", "99999999999999999999", "2147483647", "1e999", "'", "\"", "(", ")", "<", "&#0;", "\n"};
    // Moving the bytes of a binary file ruins all its offsets at once, which tests little.
    const bool text = !bytes.contains('\0');
    for (qsizetype count = 1 + Below(1 << Below(5)); count > 0; --count) {
        const qsizetype place = PlaceIn(bytes);
        const auto overwrite = [&](const QByteArray& piece) { bytes.replace(place, piece.size(), piece); };
        switch (Below(text ? 8 : 3)) {
        case 0: overwrite(QByteArray(1, char(Below(text ? 128 : 256)))); break;
        case 1: overwrite(text ? words[Below(words.size())] : numbers[Below(numbers.size())]); break;
        case 2: overwrite(PieceOf(bytes)); break;
        case 3: bytes.insert(place, PieceOf(other)); break;
        case 4: bytes.insert(place, PieceOf(bytes).repeated(1 << Below(10))); break;
        case 5: bytes.remove(place, 1 + Below(24)); break;
        default: bytes.insert(place, words[Below(words.size())]); break;
        }
    }
    return Below(30) == 0 ? bytes.left(Below(bytes.size())) : bytes;
}

/// Checksums would stop a mutated archive before its XML is read, so one entry is mutated and all are packed anew.
void WriteMutatedArchive(const QString& seed, const QString& path) {
    const TZipReader archive(seed);
    const QStringList parts = archive.EntryNames().filter("xl/");
    const QString victim = parts[Below(parts.size())];
    TZipWriter copy(path);
    for (const QString& name : archive.EntryNames()) {
        const QByteArray content = archive.OpenEntry(name)->readAll();
        copy.Add(name, name == victim ? Mutate(content, content) : content, TZipMethod::Store);
    }
    copy.Close();
}

void WriteMutated(const QString& seed, const QString& other, const QString& path) {
    TOutputFile file(path);
    file.Write(Mutate(ReadWholeFile(seed), ReadWholeFile(other)));
    file.Close();
}

QString MakeInput(const QStringList& seeds, const QDir& folder) {
    const QFileInfo seed(seeds[Below(seeds.size())]);
    const QString input = folder.filePath("input." + seed.suffix());
    if (seed.suffix() == u"xlsx" && Below(5) > 0)
        WriteMutatedArchive(seed.filePath(), input);
    else
        WriteMutated(seed.filePath(), seeds[Below(seeds.size())], input);
    for (const QString memo : {".dbt", ".fpt"}) {
        const QString beside = seed.dir().filePath(seed.completeBaseName() + memo);
        QFile::remove(folder.filePath("input" + memo));
        if (QFile::exists(beside))
            WriteMutated(beside, beside, folder.filePath("input" + memo));
    }
    return input;
}

/// Has every sanitizer write its reports to files "sanitizer.<process>" in the folder, also in a child process, which
/// has no stderr. Options cannot do it: libubsan has its own copy of the common code, which ignores its log path when
/// AddressSanitizer is there too.
void SendSanitizerReportsTo(const QDir& folder) {
    const QByteArray path = QFile::encodeName(folder.filePath("sanitizer"));
    const auto visit = [](dl_phdr_info* library, size_t, void* path) {
        if (std::strstr(library->dlpi_name, "san.so")) {
            if (void* runtime = dlopen(library->dlpi_name, RTLD_NOLOAD | RTLD_NOW)) {
                if (void* set = dlsym(runtime, "__sanitizer_set_report_path"))
                    reinterpret_cast<void (*)(const char*)>(set)(static_cast<const char*>(path));
                dlclose(runtime);
            }
        }
        return 0;
    };
    dl_iterate_phdr(visit, const_cast<char*>(path.constData()));
}

/// A fork copies the page table entry of every present page of a writable mapping that has been written to at all.
/// The program's data is mostly what the sanitizers read only after a fault, and its clean pages can go: they are
/// read again from the file when needed.
void UnmapCleanDataPages() {
    const int pagemap = open("/proc/self/pagemap", O_RDONLY);
    std::ifstream maps("/proc/self/maps");
    const unsigned long pageSize = getpagesize();
    for (std::string line; std::getline(maps, line);) {
        unsigned long start = 0, end = 0;
        char permissions[5] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &start, &end, permissions) != 3 || permissions[1] != 'w' ||
            permissions[3] != 'p' || line.find('/') == std::string::npos)
            continue;
        std::vector<quint64> entries((end - start) / pageSize);
        const auto size = qint64(entries.size() * sizeof(quint64));
        if (pread(pagemap, entries.data(), size, start / pageSize * sizeof(quint64)) != size)
            continue;
        constexpr quint64 kPresent = quint64(1) << 63, kFileOrShared = quint64(1) << 61;
        for (size_t page = 0; page < entries.size(); ++page) {
            if ((entries[page] & (kPresent | kFileOrShared)) == (kPresent | kFileOrShared))
                madvise(reinterpret_cast<void*>(start + page * pageSize), pageSize, MADV_DONTNEED);
        }
    }
    close(pagemap);
}

QStringList SanitizerReports(const QDir& folder) {
    return folder.entryList({"sanitizer.*"}, QDir::Files);
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QDir folder(arguments.at(3));
    SendSanitizerReportsTo(folder);
    TIsolatedProducer::SetBusyLimit(kMostBusyTimeOfChild);
    const TFuzzTarget target = CreateFuzzTarget(arguments.at(1), folder.path(), arguments.mid(4));
    qint64 inputs = 0, refused = 0;
    const auto feed = [&](const QString& input) {
        ++inputs;
        alarm(kSecondsPerInput);
        try {
            target.Read(input);
        } catch (const EAssertionFailed&) {
            throw;
        } catch (const EError&) {
            ++refused;
        }
        if (const QStringList reports = SanitizerReports(folder); !reports.isEmpty()) {
            std::cerr << "A child process reported a fault on " << qPrintable(input) << ":\n"
                      << ReadWholeFile(folder.filePath(reports[0])).constData();
            std::exit(EXIT_FAILURE);
        }
    };

    UnmapCleanDataPages();
    // The seeds go first as they are, so a run of 0 seconds replays a file.
    std::ranges::for_each(target.Seeds, feed);
    for (const QDeadlineTimer end(arguments.at(2).toInt() * 1000); !end.hasExpired();)
        feed(MakeInput(target.Seeds, folder));
    std::cout << inputs << " inputs, " << refused << " refused\n";
}
