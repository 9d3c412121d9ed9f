/*
 * Holds the model side of the basic controls. Setters store a value and push it to the GTK peer
 * only when a widget exists. The user* methods check canAct, change the state, sync the peer, then
 * run handlers through Application().dispatch. A label's caption and a memo's lines reach the peer
 * later, through a flush scheduled with the application. An edit filters typed text through
 * acceptsChar and MaxLength, and TMaskEdit narrows acceptsChar.
 */
#include "stdctrls.h"

#include "application.h"

namespace vx::ui {

// --- TButton ---

void TButton::setCaption(const std::string& text) {
    caption_ = text;
    if (widget_) syncPeer();
}

void TButton::click() {
    if (canAct()) Application().dispatch(OnClick);
}

// --- TCheckBox ---

void TCheckBox::setCaption(const std::string& text) {
    caption_ = text;
    if (widget_) syncPeer();
}

void TCheckBox::setChecked(bool on) {
    checked_ = on;
    if (widget_) syncPeer();
}

void TCheckBox::userToggle() {
    if (!canAct()) return;
    checked_ = !checked_;
    if (widget_) syncPeer();
    // The check flips and the peer is synced before OnClick runs, so the handler sees the new
    // state.
    Application().dispatch(OnClick);
}

// --- TLabel ---

// GTK lays the whole window out again after any change to a label, even to
// the text it shows: handlers that set the same caption at every step would
// pay for that each time. The peer gets the caption once the handler is done,
// so one that sets a caption and sets it back changes nothing there.
void TLabel::setCaption(const std::string& text) {
    // Setting the same caption schedules nothing.
    if (text == caption_) return;
    caption_ = text;
    if (!widget_) return;
    // flushPeer reads this flag to decide whether the caption goes to the peer.
    captionPending_ = true;
    Application().schedulePeerFlush(this);
}

void TLabel::flushPeer() {
    if (captionPending_ && widget_) peerCaption();
}

void TLabel::setFontColor(TColor c) {
    // Like the caption, an unchanged colour does not touch the peer.
    if (c == fontColor_) return;
    fontColor_ = c;
    if (widget_) peerFontColor();
}

void TLabel::userClick() {
    if (canAct()) Application().dispatch(OnClick);
}

// --- TEdit ---

void TEdit::setText(const std::string& text) {
    text_ = reportedText_ = text;
    if (widget_) syncPeer();
}

void TEdit::setReadOnly(bool on) {
    readOnly_ = on;
    if (widget_) syncPeer();
}

bool TEdit::acceptsChar(char c) const {
    // Bytes below 32 are refused. Bytes of 128 and up are accepted, since the test uses the
    // unsigned value.
    return static_cast<unsigned char>(c) >= 32;
}

bool TEdit::typedText(const std::string& before, size_t pos, const std::string& insert,
                      std::string& after) const {
    std::string ok;
    for (char c : insert)
        if (acceptsChar(c)) ok += c;
    // Example: with MaxLength 5, 3 characters before and "abcd" typed, room is 2 and "ab" goes in.
    // With 6 before, room is 0 and nothing is typed.
    if (maxLength_ > 0) {
        const size_t room =
            before.size() >= size_t(maxLength_) ? 0 : size_t(maxLength_) - before.size();
        if (ok.size() > room) ok.resize(room);
    }
    if (ok.empty()) return false;
    after = before;
    // A position past the end inserts at the end.
    after.insert(std::min(pos, after.size()), ok);
    return true;
}

void TEdit::userSetText(const std::string& text) {
    if (!canAct() || readOnly_) return;
    // Unlike setText, the user's text is cut to MaxLength bytes.
    text_ = maxLength_ > 0 && text.size() > size_t(maxLength_) ? text.substr(0, maxLength_) : text;
    reportedText_ = text_;
    if (widget_) syncPeer();
    Application().dispatch(OnChange);
}

void TEdit::userKeyPress(char key) {
    if (!canAct()) return;
    char k = key;
    // The handler may rewrite k through the reference. A false result from dispatch ends the key
    // press.
    if (!Application().dispatch([&] {
            if (OnKeyPress) OnKeyPress(k);
        }))
        return;
    // A handler that sets k to 0 swallows the key.
    if (k == 0 || readOnly_) return;
    std::string after;
    if (k == '\b') {
        if (text_.empty()) return;
        // Backspace drops the last byte. On empty text it does nothing and runs no OnChange.
        after = text_.substr(0, text_.size() - 1);
    } else if (!typedText(text_, text_.size(), std::string(1, k), after)) {
        return;
    }
    // Typed text counts as reported, so reportedText_ matches text_.
    text_ = reportedText_ = after;
    if (widget_) syncPeer();
    Application().dispatch(OnChange);
}

void TEdit::userEnter() {
    if (canAct()) Application().dispatch(OnEnter);
}

void TEdit::userExit() {
    if (canAct()) Application().dispatch(OnExit);
}

void TEdit::userDblClick() {
    if (canAct()) Application().dispatch(OnDblClick);
}

// --- TMaskEdit ---

bool TMaskEdit::acceptsChar(char c) const {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == ' ';
}

// --- TMemo ---

TMemo::TMemo() {
    lines_.OnChange = [this] { linesChanged(); };
}

void TMemo::linesChanged() {
    // The peer update waits for flushPeer, so many line changes in one handler cost one update.
    if (widget_) Application().schedulePeerFlush(this);
}

std::string TMemo::Text() const {
    std::string out;
    for (int i = 0; i < lines_.Count(); ++i) {
        // CR LF goes between lines, with none after the last.
        if (i) out += "\r\n";
        out += lines_[i];
    }
    return out;
}

void TMemo::setText(const std::string& text) {
    // Assigning fires the lines' OnChange, which schedules the peer update.
    lines_.assign(splitLines(text));
}

void TMemo::setReadOnly(bool on) {
    readOnly_ = on;
    if (widget_) syncPeer();
}

void TMemo::setFontName(const std::string& name) {
    fontName_ = name;
    if (widget_) syncPeer();
}

void TMemo::userSetText(const std::string& text) {
    if (!canAct() || readOnly_) return;
    // setText runs no handler, so OnChange is dispatched here exactly once.
    setText(text);
    Application().dispatch(OnChange);
}

} // namespace vx::ui
