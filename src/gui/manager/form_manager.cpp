/*
 * Tracks the open child windows, places them in the MDI area when one is set, and runs the
 * dialogs, progress displays and object editors around them. A window counts as open from
 * AddWindow until RemoveWindow; the searches and loops here see only that list. The Open methods
 * look there first, create a window when nothing fits, and pass it to ShowWindow, which places,
 * restores and focuses it. Dialogs that the application supplies come from Factories, and the
 * virtual Create methods let a derived manager substitute its own parts. Managers nest: each
 * constructor remembers the one it replaces.
 */
#include "gui/manager/form_manager.h"

#include "core/localization/localizer.h"
#include "core/tasks/worker_section.h"
#include "gui/common/images.h"
#include "gui/forms/child_form.h"
#include "gui/forms/splash.h"
#include "gui/manager/list_dialogs.h"
#include "gui/objects/object_dialogs.h"
#include "gui/objects/object_properties.h"
#include "gui/options/application_options.h"
#include "gui/options/options_dialogs.h"
#include "metadata/framework/environment_info.h"
#include "metadata/framework/nv_object_list.h"
#include "platform/text/format.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/busy_indicator.h"
#include "widgets/layouts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace morvane {
namespace {

// The manager that GetFormManager returns. Constructor and destructor swap it like a stack, so
// managers must be destroyed in the reverse order of their construction.
TCommonFormManager* current = nullptr;

/// Keeps the user from starting something else in a window while a worker uses its objects.
class TInputBlocker : public QObject {
public:
    // Filters at the application, so it sees the events of every widget in the window, not just of
    // one. A null window matches no widget, and then nothing is blocked.
    explicit TInputBlocker(QWidget* window) : window_(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const bool input = event->isInputEvent() || event->type() == QEvent::Close;
        // Paint and timer events pass through, which keeps the busy indicator moving. Other
        // windows stay usable because only widgets under this top-level window match.
        if (!input || !widget || widget->window() != window_)
            return false;
        // An accepted override keeps a shortcut from firing; an ignored close keeps the window open.
        event->setAccepted(event->type() != QEvent::Close);
        return true;
    }

private:
    QWidget* window_;
};

/// Two blanks for each level; a text that is not well-formed XML stays as it is.
QString IndentXml(const QString& text) {
    // Copies the text token by token, and the writer sets new line breaks. Whitespace-only tokens
    // are dropped, or the old indentation would mix with the new. For example, <a><b/></a> becomes
    // three lines with <b/> indented by two blanks.
    QXmlStreamReader reader(text);
    QString indented;
    QXmlStreamWriter writer(&indented);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    while (!reader.atEnd()) {
        reader.readNext();
        // The writer would add a declaration that the text did not have.
        if (reader.isWhitespace() || (reader.isStartDocument() && reader.documentVersion().isEmpty()))
            continue;
        if (reader.tokenType() != QXmlStreamReader::Invalid)
            writer.writeCurrentToken(reader);
    }
    // The error is known only after the loop, so a partial result is thrown away here. Empty text
    // also counts as an error and comes back unchanged. Trimming removes the outer line breaks
    // that the formatter adds.
    return reader.hasError() ? text : indented.trimmed();
}

// Removes each line break together with the whitespace after it, blank lines included, so the
// three lines of an indented <a><b/></a> join into one again. Blanks within a line stay.
QString CompactXml(QString text) {
    static const QRegularExpression lineBreak("\\r?\\n\\s*");
    return text.remove(lineBreak);
}

// May still return null, when no window of the program is active.
QWidget* OrFrontWindow(QWidget* control) {
    return control ? control : QApplication::activeWindow();
}

} // namespace

// Walks from the object's own class up to the root, so the frame of the nearest ancestor wins. The
// result is an empty function when no class has one, and callers must test it before the call.
TObjectPropertiesFactory::TFrameFactory TObjectPropertiesFactory::FindFrameFactory(const TPersistent& object) const {
    for (const TClass* objectClass = object.ClassType(); objectClass; objectClass = objectClass->Parent()) {
        if (frames_.contains(objectClass))
            return frames_[objectClass];
    }
    return {};
}

TCommonFormManager::TCommonFormManager() : previous_(std::exchange(current, this)) {}

TCommonFormManager::~TCommonFormManager() {
    FreeSplash();
    HideWaitWindow();
    current = previous_;
}

TCommonFormManager& GetFormManager() {
    // Constructing the static object is enough: its constructor puts itself into current, which is
    // then returned. Later calls find current set and skip this.
    if (!current)
        static const TCommonFormManager plain;
    return *current;
}

void TCommonFormManager::SetWindowArea(QMdiArea* area) {
    area_ = area;
}

bool TCommonFormManager::IsTabbedMDI() const {
    return area_ && area_->viewMode() == QMdiArea::TabbedView;
}

// Null also when the front subwindow holds something that is not a registered child window.
TfmChild* TCommonFormManager::GetActiveChild() const {
    const QMdiSubWindow* frame = area_ ? area_->currentSubWindow() : nullptr;
    auto* child = frame ? qobject_cast<TfmChild*>(frame->widget()) : nullptr;
    return windows_.contains(child) ? child : nullptr;
}

// Adding a window twice changes nothing and sends no notification, so listeners hear only of real
// changes. RemoveWindow keeps the same rule for unknown windows.
void TCommonFormManager::AddWindow(TfmChild& window) {
    if (windows_.contains(&window))
        return;
    windows_.append(&window);
    windowsNotifier_.Notify();
}

void TCommonFormManager::RemoveWindow(TfmChild& window) {
    if (windows_.removeOne(&window))
        windowsNotifier_.Notify();
}

// Needs an area, which ShowWindow checks. The window must be added first, because the lines after
// it use the subwindow frame that this creates.
void TCommonFormManager::PlaceWindow(TfmChild& window) {
    area_->addSubWindow(&window);
    window.Initialize();
    window.SubWindow()->show();
    // The area maximizes a tab by itself only while it is visible, and the start page opens before that.
    if (IsTabbedMDI() || GetGUIProperties().ChildrenState == TGUIAppProperties::wsMaximized)
        window.SubWindow()->showMaximized();
}

// Only a window without a frame is placed, so showing an open one again leaves its position alone.
// A minimized frame needs its own restore, since show() does not undo minimizing.
void TCommonFormManager::ShowWindow(TfmChild& window) {
    if (area_ && !window.SubWindow())
        PlaceWindow(window);
    window.show();
    if (QMdiSubWindow* frame = window.SubWindow(); frame && frame->isMinimized()) {
        const bool maximized = GetGUIProperties().ChildrenState == TGUIAppProperties::wsMaximized;
        maximized ? frame->showMaximized() : frame->showNormal();
    }
    window.BringChildToFront();
    window.FocusInitialControl();
}

TfmChild* TCommonFormManager::FindWindowBy(const std::function<bool(TfmChild&)>& accepts) const {
    const auto found = std::ranges::find_if(windows_, [&](TfmChild* window) { return accepts(*window); });
    return found == windows_.end() ? nullptr : *found;
}

// The create function must not return null, as its result is used unchecked.
TfmChild& TCommonFormManager::OpenWindowBy(const std::function<bool(TfmChild&)>& accepts,
                                           const std::function<TfmChild*()>& create) {
    TfmChild* window = FindWindowBy(accepts);
    if (!window)
        window = create();
    ShowWindow(*window);
    return *window;
}

TfmChild* TCommonFormManager::OpenToolWindow(const QString& name, bool newInstance) {
    if (!CanOpenToolWindow(name))
        return nullptr;
    // The object name is the key: it is set below on a new window so that the next call finds it.
    // With newInstance several windows share a name, and a later plain call takes the first of
    // them.
    const auto open = std::ranges::find(windows_, name, &QObject::objectName);
    TfmChild* window = open != windows_.end() && !newInstance ? *open : Factories.ToolWindows[name]();
    window->setObjectName(name);
    ShowWindow(*window);
    return window;
}

void TCommonFormManager::ForEachChild(const std::function<void(TfmChild&)>& callback) const {
    // Walks a reversed copy, since the callback may change the list, and checks each pointer
    // against the live list before using it. With A, B and C open the order is C, B, A; if the
    // call for C removes A, A is skipped. Windows added meanwhile are not visited.
    for (TfmChild* window : QList<TfmChild*>(windows_.rbegin(), windows_.rend())) {
        if (windows_.contains(window))
            callback(*window);
    }
}

// Asks in the order in which the windows were added, and answers true when there are none.
bool TCommonFormManager::CloseQueryAll() const {
    return std::ranges::all_of(QList(windows_), [](TfmChild* window) { return window->CloseQuery(); });
}

void TCommonFormManager::ShowWindowList() {
    TfmWindowList(*this).ShowModal();
}

bool TCommonFormManager::ShowOptionsDialog(int pageIndex, int pageId) {
    const std::unique_ptr<TfmCommonOptions> dialog = CreateOptionsDialog();
    dialog->Initialize();
    dialog->SelectPage(pageIndex, pageId);
    if (!dialog->Execute())
        return false;
    NotifyOptionsChanged();
    return true;
}

bool TCommonFormManager::ShowOptionsPage(int pageId) {
    const std::unique_ptr<TfmCommonOptions> dialog = CreateOptionsDialog();
    dialog->Initialize();
    dialog->SelectPageById(pageId);
    if (!dialog->Execute())
        return false;
    NotifyOptionsChanged();
    return true;
}

// Forms apply the settings before the subscribers are notified, so a subscriber finds them already
// updated. Forms with a parent form are skipped here because their parent passes the settings on.
void TCommonFormManager::NotifyOptionsChanged() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A form reaches everything that it owns, dialogs and child windows included.
        if (auto* form = qobject_cast<TfmBase*>(window); form && !GetParentForm(form))
            form->ApplySettings();
    }
    optionsNotifier_.Notify();
}

TfrmOptions* TCommonFormManager::CreateApplicationOptionsFrame(QWidget* parent) const {
    return new TfrmApplicationOptions(parent);
}

std::unique_ptr<TfmCommonOptions> TCommonFormManager::CreateOptionsDialog() const {
    return std::make_unique<TfmGUIOptions>();
}

void TCommonFormManager::ShowSplash(bool closable) {
    if (!splash_ || splash_->isHidden())
        splash_ = new TfmSplash(GetSplashResourceName());
    splash_->SetClosable(closable);
    splash_->show();
    splash_->raise();
    splash_->activateWindow();
    // Paints the splash now, since the caller may go on working without returning to the event
    // loop. User input stays queued so that no click is handled in the middle of that work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Can be called repeatedly: the QPointer becomes null when the splash is deleted, and deleting
// null does nothing.
void TCommonFormManager::FreeSplash() {
    delete splash_;
}

void TCommonFormManager::StartProgress(QWidget* control, const QString& text) {
    progress_.Start(OrFrontWindow(control), text);
}

bool TCommonFormManager::ExecuteWithProgress(QWidget* control, const QString& text, const std::function<void()>& work,
                                             bool threaded) {
    return RunGuarded([&] {
        QWidget* covered = OrFrontWindow(control);
        // Blocker and indicator are locals of the guarded function, so an exception from the work
        // destroys both before RunGuarded handles it, and a message box is not blocked by them.
        // The indicator is separate from progress_, so StopProgress does not end it.
        const TInputBlocker blocker(covered ? covered->window() : nullptr);
        TAnimateManager indicator;
        indicator.Start(covered, text);
        threaded ? RunInWorkerSection(work) : work();
    });
}

void TCommonFormManager::ShowCopiedNotice() {
    // A reference into the settings, so the assignment at the end changes the option itself.
    bool& notify = GetGUIProperties().Confirmations()->CopingGeneratedCodeToClipboard;
    if (!notify)
        return;
    bool stop = false;
    TaskMessageDlgWithCheckBox(
        LookupLangString("langCopyingToClipboardSuccessful", "Data has been copied to clipboard successfully."),
        mtInformation, {mrOk}, LookupLangString("langDontShowThisMessageAgain", "Don't show this message again"), stop);
    notify = !stop;
}

// Created on first use and not in the constructor, where a virtual call would not reach a derived
// class's override. References obtained earlier become invalid when SetBehaviourManager replaces
// the object.
TBehaviourManager& TCommonFormManager::GetBehaviourManager() {
    if (!behaviour_)
        behaviour_ = CreateBehaviourManager();
    return *behaviour_;
}

void TCommonFormManager::ShowWaitWindow(const QString& message) {
    HideWaitWindow();
    // It has no parent that would delete it, so HideWaitWindow must. Calling that first keeps at
    // most one wait window alive.
    auto* window = new QFrame(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    window->setObjectName("fmWait");
    window->setFrameShape(QFrame::StyledPanel);
    auto* label = new QLabel(message, window);
    label->setObjectName("laMessage");
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QVBoxLayout* column = NewColumn(window, 16, 12);
    column->addStretch();
    column->addWidget(new TBusyIndicator(32, window), 0, Qt::AlignHCenter);
    column->addWidget(label);
    column->addStretch();
    const QWidget* main = QApplication::activeWindow();
    const QRect screen = (main ? main->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    window->resize(screen.width() / 2, screen.height() / 2);
    // Centres on the active window, or on the screen without one. On a free area of 1920 by 1040
    // at the origin the window is 960 by 520, the centres are (959, 519) and (479, 259), and it
    // moves to (480, 260).
    window->move((main ? main->frameGeometry() : screen).center() - window->rect().center());
    window->show();
    waitWindow_ = window;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TCommonFormManager::HideWaitWindow() {
    delete waitWindow_.data();
}

bool TCommonFormManager::EditText(QString& text, bool readOnly, const QString& caption, int highlighter) {
    if (!CanEditText())
        return false;
    // The editor works on a copy, so cancelling or a read-only view leaves the caller's text
    // untouched.
    QString edited = text;
    const QString shown = caption.isEmpty() ? LookupLangString("langTextEditor", "Text editor") : caption;
    if (!Factories.EditText(edited, shown, readOnly, highlighter) || readOnly || edited == text)
        return false;
    text = edited;
    return true;
}

bool TCommonFormManager::EditXMLText(QString& text, bool indentBefore, const QString& caption, bool readOnly,
                                     bool compactAfter) {
    QString edited = indentBefore ? IndentXml(text) : text;
    // EditText compares with the indented copy, so indentation alone does not count as a change,
    // and closing without an edit keeps the original layout.
    if (!EditText(edited, readOnly, caption, hkXML))
        return false;
    if (compactAfter)
        edited = CompactXml(edited);
    // Compared again with the original, because compacting can undo an edit: a blank line added
    // between two elements disappears, and the result is false.
    if (edited == text)
        return false;
    text = edited;
    return true;
}

std::unique_ptr<TBehaviourManager> TCommonFormManager::CreateBehaviourManager() const {
    return std::make_unique<TBehaviourManager>();
}

std::shared_ptr<TNvEnvironmentInfo> TCommonFormManager::CreateEnvironmentInfo(TfmBase&) const {
    return std::make_shared<TNvEnvironmentInfo>();
}

TfrmCustomObjectProperties* TCommonFormManager::CreateObjectPropertiesFrame(TPersistent& object,
                                                                            QWidget* parent) const {
    const TObjectPropertiesFactory::TFrameFactory factory = Factories.Properties.FindFrameFactory(object);
    if (!factory)
        return nullptr;
    TfrmCustomObjectProperties* frame = factory(parent);
    frame->Initialize();
    frame->SetObject(&object);
    return frame;
}

bool TCommonFormManager::EditObjectProperties(TPersistent& object) {
    // Checked first so that no dialog opens for an object that has no frame to fill it. A dialog
    // from Factories takes precedence over the standard one.
    if (!Factories.Properties.FindFrameFactory(object))
        return false;
    return Factories.PropertiesDialog ? Factories.PropertiesDialog(object)
                                      : TfmObjectProperties(nullptr, object, true).Execute();
}

// Setting the same class and page again replaces the earlier context.
void TCommonFormManager::SetObjectHelpContext(const TClass* objectClass, int context, const QString& page) {
    helpContexts_.insert({objectClass, page}, context);
}

int TCommonFormManager::GetObjectHelpContext(const TPersistent& object, const QString& page) const {
    // The page must match exactly, with no fallback to the entry without a page. Given 100 for a
    // base class and 200 for page P of a descendant, a descendant object yields 100 without a
    // page, 200 for P and 0 for other pages. A stored 0 counts as no entry, and the search goes on
    // upwards.
    for (const TClass* each = object.ClassType(); each; each = each->Parent())
        if (const int context = helpContexts_.value({each, page}))
            return context;
    return 0;
}

bool TCommonFormManager::RenameObjectDialog(TNvObject& object) {
    QString name = object.GetName();
    const QString prompt = Format(LookupLangString("langEnterNewName", "Enter new name for %s:"), name);
    // The variable name serves as both the initial text and the answer. The object is changed only
    // after OK, and its list is told last so that it already sees the new name.
    if (!InputQueryDlg(object.GetDescriptionText(acRename), prompt, name))
        return false;
    object.SetName(name);
    if (TNvObjectList* list = object.GetOwnerList())
        list->Changed(&object);
    return true;
}

bool TCommonFormManager::ShowReorderDialog(TNvObjectList& list) {
    TfmReorderItems dialog;
    for (const TNvObject* item : list.Items())
        dialog.AddItem(item->GetName(), ObjectImage(item->GetImageIndex()));
    if (!dialog.Execute())
        return false;
    // The dialog handles only names and images; the list itself is reordered here, through its own
    // strategy, and only after OK.
    ReorderWith(*list.CreateReorderStrategy(), dialog.Names());
    return true;
}

} // namespace morvane
