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

class TfrmNotes : public TfrmBase {
public:
    void setVisible(bool visible) override;

private:
    void Closed();
    void done(int result) override;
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
        "member hiding a base's signal": (
            "connect(list_, &QListWidget::itemClicked, this, &TfrmNotes::Closed);",
            "the member function TfrmNotes::Closed",
        ),
        "Qt's slot that ours overrides": (
            "connect(list_, &QListWidget::itemClicked, this, &QWidget::setVisible);",
            "the slot QWidget::setVisible",
        ),
        "Qt's slot that calls an override": (
            "connect(list_, &QListWidget::itemClicked, this, &QDialog::accept);",
            "the slot QDialog::accept",
        ),
        "menu action": ('menu_->addAction(tr("Copy"), this, [this] { Show(0); });', "a lambda"),
        "tool bar action": (
            'bar_->addAction(icon, tr("Copy"), this, &TfrmList::Show);',
            "the member function TfrmList::Show",
        ),
        "shortcut": ("new QShortcut(QKeySequence::Copy, this, [this] { Show(0); });", "a lambda"),
        "shortcut object": ("QShortcut copy(QKeySequence::Copy, this, [this] { Show(0); });", "a lambda"),
        "timeout": ("timer_.callOnTimeout(this, [this] { Show(0); });", "a lambda"),
        "macro": ("#define ON_CLICK(...) QObject::connect(__VA_ARGS__)", "the macro ON_CLICK connects"),
    }
    for name, (line, what) in cases.items():
        small_tree(tmp_path / name, line)
        result = check(source_dir, tmp_path / name)
        assert result.returncode == 1, name
        assert f"src/gui/frames/list.cpp:7: {what}" in result.stderr, result.stderr

    small_tree(tmp_path / "guarded", "Connect(list_, &QListWidget::itemClicked, this, &TfrmList::Show);")
    small_tree(tmp_path / "posted", "Post(this, [this] { Show(0); });")
    small_tree(tmp_path / "inherited", "connect(list_, &QListWidget::itemClicked, this, &TfrmList::Closed);")
    small_tree(tmp_path / "guarded action", 'Connect(menu_->addAction(tr("Copy")), &QAction::triggered, this, [this] { Show(0); });')
    for name in ("guarded", "posted", "inherited", "guarded action"):
        result = check(source_dir, tmp_path / name)
        assert result.returncode == 0, (name, result.stderr)


def test_a_macro_that_connects_fails_in_any_layer(source_dir, tmp_path):
    small_tree(tmp_path, "")
    helpers = tmp_path / "src" / "platform" / "core"
    helpers.mkdir(parents=True)
    (helpers / "signals.h").write_text("#define ON_CLICK(button, work) \\\n    QObject::connect(button, &QPushButton::clicked, work)\n")
    result = check(source_dir, tmp_path)
    assert result.returncode == 1
    assert "src/platform/core/signals.h:1: the macro ON_CLICK connects" in result.stderr, result.stderr
