// A dialog service double that runs a responder in place of each modal form: it reads and
// sets the form's controls and closes it with its buttons, as the user would.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "test_support.h"

class ModalResponders : public ScriptedDialogs {
public:
    std::map<std::string, std::function<void()>> Responders;
    void ShowModalForm(const std::string& formName, const std::function<void()>&) override {
        ModalForms.push_back(formName);
        if (auto it = Responders.find(formName); it != Responders.end()) it->second();
    }
};
