// Remarks documents that record their calls, in order, as "TypeText <text>", "Paste",
// "Visible 1", "SaveAs <name>" and "Quit", in a log that outlives them. Starting one or any
// call can be made to fail.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "remarks_document.h"

struct DocumentLog {
    std::vector<std::string> Calls;
    int Started = 0;
    bool StartFails = false;
    std::set<std::string> Failing;  // call names ("SaveAs", "TypeText", ...) that fail
};

class RecordingDocument : public IRemarksDocument {
public:
    explicit RecordingDocument(DocumentLog& log) : log_(log) {}
    bool TypeText(const std::string& text) override { return Record("TypeText", text); }
    bool Paste() override { return Record("Paste", ""); }
    bool SetVisible(bool visible) override { return Record("Visible", visible ? "1" : "0"); }
    bool SaveAs(const std::string& fileName) override { return Record("SaveAs", fileName); }
    bool Quit() override { return Record("Quit", ""); }

private:
    bool Record(const std::string& call, const std::string& argument) {
        log_.Calls.push_back(argument.empty() ? call : call + " " + argument);
        return !log_.Failing.count(call);
    }
    DocumentLog& log_;
};

// Installs recording documents for the scope of the object.
class RecordingDocuments {
public:
    DocumentLog Log;
    RecordingDocuments() {
        InstallDocumentStarter([this]() -> std::unique_ptr<IRemarksDocument> {
            if (Log.StartFails) return nullptr;
            ++Log.Started;
            return std::make_unique<RecordingDocument>(Log);
        });
    }
    ~RecordingDocuments() { InstallDocumentStarter({}); }
    RecordingDocuments(const RecordingDocuments&) = delete;
    RecordingDocuments& operator=(const RecordingDocuments&) = delete;
};
