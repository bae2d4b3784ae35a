/*
 * Builds a TXmlNode tree from XML read from a file, a string or a packed "ZXML" block, and writes
 * a tree back out as indented text. LoadFile, LoadString and LoadPacked pick the source and unpack
 * it when packed. Parse then wraps the source and a work account in a TXmlTokenizer, and
 * ParseContent and ReadTag recurse through it: ReadTag reads one tag, making the child and its
 * attributes, and ParseContent fills that child until an end tag. Overloads without an account use
 * an unbounded TWorkAccount. NextChild and NextAttribute walk one cursor each, and ToString
 * remembers its last size in mSizeHint.
 */
#include "engine/foundation/xml/TXmlNode.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/files/TFile.h"
#include "engine/foundation/xml/TGetCharFile.h"
#include "engine/foundation/xml/TGetCharString.h"
#include "engine/foundation/xml/TXmlTokenizer.h"
#include "engine/foundation/xml/TZxml.h"
#include "engine/foundation/xml/XmlText.h"

#include <cstring>
#include <string>

namespace {

// Packed files above this size are refused before reading them (the unpacked text has
// its own, smaller limit).
constexpr int64_t kMaxPackedFileSize = int64_t{TZxml::kMaxUnpackedSize} + (1 << 20);

// A declaration, doctype or comment is closed by ReadTag at its ">" and never has content read
// into it.
bool IsSpecialTag(const std::string& name)
{
    return name == "?xml" || name == "!DOCTYPE" || name.rfind("!--", 0) == 0;
}

} // namespace

struct TXmlNode::TTagResult
{
    TXmlNode* contentChild = nullptr; // a child opened whose content follows
    bool endTag = false;              // the tag closed the element being filled
};

TXmlNode::~TXmlNode() = default;

// Anything not starting with "ZXML", a file shorter than four bytes included, is rewound and
// parsed as text without a bound. A packed file is reopened in binary, refused above
// kMaxPackedFileSize, read whole and unpacked. False only when the file cannot be opened; a
// refused packed file still gives true with nothing loaded.
bool TXmlNode::LoadFile(const TString& name)
{
    TGetCharFile source(name);
    if (!source.IsOpen()) {
        return false;
    }
    char magic[4] = {' ', ' ', ' ', ' '};
    const size_t got = FileRead(magic, 1, 4, source.GetFile());
    if (got != 4 || std::memcmp(magic, "ZXML", 4) != 0) {
        source.Rewind();
        Parse(source, name.CStr());
        return true;
    }
    if (!source.ReopenBinary()) {
        return true;
    }
    TFile* file = source.GetFile();
    const int64_t size = file->GetSize();
    if (size > kMaxPackedFileSize) {
        TraceLog("xml: %s: packed file of %lld bytes is over the limit", name.CStr(),
                 static_cast<long long>(size));
        return true;
    }
    std::string block(static_cast<size_t>(size), '\0');
    file->Seek(0, kSeekStart);
    // Read may give fewer bytes than the size, so the block is cut to what came.
    block.resize(file->Read(block.data(), block.size()));
    LoadPacked(block.data(), block.size());
    return true;
}

// A null text loads nothing, and a text ends at its first NUL byte.
void TXmlNode::LoadString(const char* text)
{
    if (text != nullptr) {
        LoadString(text, std::strlen(text));
    }
}

void TXmlNode::LoadString(const char* data, size_t length)
{
    TWorkAccount unbounded;
    LoadString(data, length, unbounded);
}

void TXmlNode::LoadString(const char* data, size_t length, TWorkAccount& account)
{
    if (TZxml::IsPacked(data, length)) {
        LoadPacked(data, length, account);
        return;
    }
    TGetCharString source(data, length);
    Parse(source, account);
}

void TXmlNode::LoadPacked(const void* block, size_t size)
{
    TWorkAccount unbounded;
    LoadPacked(block, size, unbounded);
}

void TXmlNode::LoadPacked(const void* block, size_t size, TWorkAccount& account)
{
    std::string text;
    // Names the block in Unpack's log lines: the node's own name, or "document" for an unnamed
    // node.
    const char* source = mName.Length() > 0 ? mName.CStr() : "document";
    if (!TZxml::Unpack(block, size, text, source, account)) {
        return;
    }
    TGetCharString characters(text.data(), text.size());
    Parse(characters, account);
}

void TXmlNode::Parse(TGetChar& source, const char* sourceName)
{
    TWorkAccount unbounded;
    Parse(source, unbounded, sourceName);
}

void TXmlNode::Parse(TGetChar& source, TWorkAccount& account, const char* sourceName)
{
    TXmlTokenizer tokenizer(source, account, sourceName);
    ParseContent(tokenizer, 0);
}

// Text between tags is appended, and each tag that opens a child recurses into it one level
// deeper. Any end tag, whatever its name, ends the node being filled. False once nesting reaches
// kMaxDepth, which unwinds every level so nothing more of the source is read.
bool TXmlNode::ParseContent(TXmlTokenizer& tokenizer, int depth)
{
    for (;;) {
        TXmlTokenizer::TToken token = tokenizer.Next();
        if (token.end) {
            return true;
        }
        if (!token.StartsWith('<')) {
            if (!token.text.empty()) {
                AppendText(token.text.data(), static_cast<int>(token.text.size()));
            }
            continue;
        }
        const TTagResult tag = ReadTag(tokenizer);
        if (tag.contentChild != nullptr) {
            // The root's content is depth 0, so the deepest element filled is at kMaxDepth - 1.
            if (depth + 1 >= kMaxDepth) {
                TraceLog("xml: elements nested deeper than %d, the rest is ignored", kMaxDepth);
                return false;
            }
            if (!tag.contentChild->ParseContent(tokenizer, depth + 1)) {
                return false;
            }
        }
        if (tag.endTag) {
            return true;
        }
    }
}

// The first token names the element, and a name starting with "/" marks an end tag. Then come
// name, "=" and value, the value read with NextValue. The child and each attribute are made only
// when the account pays kElementWork or kAttributeWork. An unpaid element leaves child null, so
// its attributes are dropped and no content is read into it.
TXmlNode::TTagResult TXmlNode::ReadTag(TXmlTokenizer& tokenizer)
{
    enum class TState
    {
        Name,
        AttributeName,
        Value
    };
    TState state = TState::Name;
    TTagResult result;
    TXmlNode* child = nullptr;
    bool special = false;
    std::string pending;
    for (;;) {
        TXmlTokenizer::TToken token =
            state == TState::Value ? tokenizer.NextValue() : tokenizer.Next();
        // The source ended inside the tag: what was made stays, and no content follows.
        if (token.end) {
            return result;
        }
        if (token.Is('>')) {
            // pending holds the last token before ">", so "/>" and "?>" close the element at once,
            // as a special tag does. Otherwise a start tag hands its child back to be filled.
            if (pending == "/" || pending == "?" || special) {
                EndTag(ToTString(token.text));
            } else if (!result.endTag) {
                result.contentChild = child;
            }
            return result;
        }
        switch (state) {
        case TState::Name:
            if (token.StartsWith('/')) {
                result.endTag = true;
                EndTag(ToTString(token.text));
            } else if (tokenizer.Charge(kElementWork)) {
                child = NewChild(ToTString(token.text));
                special = IsSpecialTag(token.text);
            }
            state = TState::AttributeName;
            break;
        case TState::AttributeName:
            if (token.Is('=')) {
                state = TState::Value;
            } else {
                pending = token.text; // a name without a value is dropped
            }
            break;
        case TState::Value:
            if (child != nullptr && tokenizer.Charge(kAttributeWork)) {
                child->AddAttribute(ToTString(pending), ToTString(token.text), token.quoted);
            }
            pending.clear();
            state = TState::AttributeName;
            break;
        }
    }
}

TXmlNode* TXmlNode::FindChild(const TString& name) const
{
    for (const auto& child : mChildren) {
        if (child->mName == name) {
            return child.get();
        }
    }
    return nullptr;
}

// mChildCursor is never reset here, so the children are walked once, in order; false after the
// last.
bool TXmlNode::NextChild(TString& name, TXmlNode*& node)
{
    if (mChildCursor >= mChildren.size()) {
        return false;
    }
    node = mChildren[mChildCursor++].get();
    name = node->mName;
    return true;
}

// The first attribute of that name wins. When none has it the result is empty and quoted is left
// untouched.
TString TXmlNode::GetAttribute(const TString& name, bool* quoted) const
{
    for (const XmlAttribute& attribute : mAttributes) {
        if (attribute.name == name) {
            if (quoted != nullptr) {
                *quoted = attribute.quoted;
            }
            return attribute.value;
        }
    }
    return TString();
}

// Walks the attributes once through mAttributeCursor, in the order they were added.
bool TXmlNode::NextAttribute(TString& name, TString& value)
{
    if (mAttributeCursor >= mAttributes.size()) {
        return false;
    }
    const XmlAttribute& attribute = mAttributes[mAttributeCursor++];
    name = attribute.name;
    value = attribute.value;
    return true;
}

TXmlNode* TXmlNode::AddChild(const TString& name)
{
    mChildren.push_back(std::make_unique<TXmlNode>(name));
    return mChildren.back().get();
}

// Replaces the first attribute of the name and marks it quoted, or appends one. AddAttribute
// always appends, so parsed duplicates stay, and GetAttribute sees the first.
void TXmlNode::SetAttribute(const TString& name, const TString& value)
{
    for (XmlAttribute& attribute : mAttributes) {
        if (attribute.name == name) {
            attribute.value = value;
            attribute.quoted = true;
            return;
        }
    }
    mAttributes.push_back({name, value, true});
}

// Pieces are joined by one space, so "a" then "b" gives "a b". mTextLength moves only when the
// write succeeds.
void TXmlNode::AppendText(const char* text, int length)
{
    if (text == nullptr || length < 0) {
        return;
    }
    // WriteAt grows by doubling, so a long run of words stays linear.
    if (mTextLength > 0) {
        mTextLength = mText.WriteAt(mTextLength, " ", 1, true);
    }
    const int end = mText.WriteAt(mTextLength, text, length, true);
    if (end >= 0) {
        mTextLength = end;
    }
}

void TXmlNode::AddAttribute(const TString& name, const TString& value, bool quoted)
{
    mAttributes.push_back({name, value, quoted});
}

// Each attribute goes on its own line, four spaces past the tag; unquoted values are written bare.
// The text sits on one line at the element's margin, and children are indented four more. Every
// element gets an explicit end tag, even an empty one.
void TXmlNode::WriteTo(std::string& out, int indent) const
{
    const std::string margin(static_cast<size_t>(indent), ' ');
    out += margin + "<" + mName.CStr();
    for (const XmlAttribute& attribute : mAttributes) {
        out += "\n" + margin + "    ";
        XmlEscape(attribute.name.CStr(), attribute.name.Length(), out);
        out += attribute.quoted ? "=\"" : "=";
        XmlEscape(attribute.value.CStr(), attribute.value.Length(), out);
        if (attribute.quoted) {
            out += '"';
        }
    }
    out += ">\n";
    if (mTextLength > 0) {
        out += margin;
        XmlEscape(mText.CStr(), mText.Length(), out);
        out += '\n';
    }
    for (const auto& child : mChildren) {
        child->WriteTo(out, indent + 4);
    }
    out += margin + "</";
    XmlEscape(mName.CStr(), mName.Length(), out);
    out += ">\n";
}

void TXmlNode::Write(TString& output, int& position, int indent) const
{
    std::string text;
    WriteTo(text, indent);
    const int end = output.WriteAt(position, text.data(), static_cast<int>(text.size()), true);
    if (end >= 0) {
        position = end;
    }
}

// Reserves the size the last call needed plus one, so writing a similar tree again grows the
// buffer at most once. For example, a call writing 300 bytes sets the hint to 301.
TString TXmlNode::ToString() const
{
    TString output;
    output.Reallocate(mSizeHint);
    int position = 0;
    Write(output, position, 0);
    if (position > mSizeHint) {
        mSizeHint = position + 1;
    }
    return output;
}
