"""The check that every signal reaches code of ours through the guarded Connect."""

import subprocess

SOURCE = """#include "gui/frames/list.h"

TfrmList::TfrmList(QWidget* parent) : TfrmBase(parent) {
    connect(list_, &QListWidget::itemClicked, this, &QWidget::update);
    connect(list_, &QListWidget::itemDoubleClicked, this, &TfrmList::Changed);
    Connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { Show(row); });
    %s
}
"""

HEADER = """class TfrmBase : public QWidget {
    Q_OBJECT
Q_SIGNALS:
    void Closed();
};

class TfrmList : public TfrmBase {
signals:
    void Changed();

private:
    void Show(int row);
};

class TfrmFilter : public QWidget {
signals:
    void Show(int row);
};
"""


def check(source_dir, root):
    return subprocess.run(
        [str(source_dir / "scripts" / "check-connections"), "--root", str(root)], capture_output=True, text=True
    )


def small_tree(root, line):
    folder = root / "src" / "gui" / "frames"
    folder.mkdir(parents=True)
    (folder / "list.h").write_text(HEADER)
    (folder / "list.cpp").write_text(SOURCE % line)


def test_the_tree_connects_through_the_guard(source_dir):
    result = subprocess.run([str(source_dir / "scripts" / "check-connections")], capture_output=True, text=True)
    assert result.returncode == 0, result.stderr


def test_a_raw_connection_to_code_of_ours_fails(source_dir, tmp_path):
    cases = {
        "lambda": ("connect(list_, &QListWidget::itemClicked, this, [this] {\n        Show(0);\n    });", "a lambda"),
        "member": ("QObject::connect(list_, &QListWidget::itemClicked, this, &TfrmList::Show);", "the member function TfrmList::Show"),
        "member named as another's signal": (
            "connect(filter_, &TfrmFilter::Show, this, &TfrmList::Show);",
            "the member function TfrmList::Show",
        ),
        "object": ("connect(list_, &QListWidget::itemClicked, this, show);", "the function object show"),
        "through this": ("this->connect(list_, &QListWidget::itemClicked, this, [this] { Show(0); });", "a lambda"),
        "through a base": ("TfrmBase::connect(list_, &QListWidget::itemClicked, this, [this] { Show(0); });", "a lambda"),
        "global": ("::QObject::connect(list_, &QListWidget::itemClicked, list_, [this] { Show(0); });", "a lambda"),
        "queued": (
            "connect(list_, &QListWidget::itemClicked, this, [this] { Show(0); }, Qt::QueuedConnection);",
            "a lambda",
        ),
        "apostrophe in a comment": (
            "connect(list_, &QListWidget::itemClicked, // the user's pick\n        this, [this] { Show(0); });",
            "a lambda",
        ),
        "timer": ("QTimer::singleShot(0, this, [this] { Show(0); });", "a lambda"),
        "invoked": ("QMetaObject::invokeMethod(this, [this] { Show(0); }, Qt::QueuedConnection);", "a lambda"),
    }
    for name, (line, what) in cases.items():
        small_tree(tmp_path / name, line)
        result = check(source_dir, tmp_path / name)
        assert result.returncode == 1, name
        assert f"src/gui/frames/list.cpp:7: {what}" in result.stderr, result.stderr

    small_tree(tmp_path / "guarded", "Connect(list_, &QListWidget::itemClicked, this, &TfrmList::Show);")
    small_tree(tmp_path / "posted", "Post(this, [this] { Show(0); });")
    small_tree(tmp_path / "inherited", "connect(list_, &QListWidget::itemClicked, this, &TfrmList::Closed);")
    for name in ("guarded", "posted", "inherited"):
        result = check(source_dir, tmp_path / name)
        assert result.returncode == 0, (name, result.stderr)
