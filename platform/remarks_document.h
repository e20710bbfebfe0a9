// The word processor the remarks go to: one document, typed into and pasted into at its
// cursor, shown or hidden, saved under a name and closed. Every call answers whether it
// worked, as a word processor that has gone away would not.
#pragma once

#include <functional>
#include <memory>
#include <string>

class IRemarksDocument {
public:
    virtual ~IRemarksDocument() = default;
    // Text in code page 1252; CR LF begins a new line.
    virtual bool TypeText(const std::string& text) = 0;
    // The picture on the clipboard.
    virtual bool Paste() = 0;
    virtual bool SetVisible(bool visible) = 0;
    virtual bool SaveAs(const std::string& fileName) = 0;
    // Closes without saving again.
    virtual bool Quit() = 0;
    // The user closed the document's window: it is hidden, the document stays.
    std::function<void()> OnHidden;
};

// A new, hidden document with nothing in it; nullptr when none can be started.
using TDocumentStarter = std::function<std::unique_ptr<IRemarksDocument>()>;
std::unique_ptr<IRemarksDocument> StartRemarksDocument();
// An empty starter puts back the program's own document window.
void InstallDocumentStarter(TDocumentStarter starter);
