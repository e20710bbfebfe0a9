// A pseudo-terminal pair for the serial tests: the program opens the slave side as its
// serial device; the test plays the receiver on the master side.
#pragma once

#include <termios.h>

#include <string>

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The device the program opens.
    const std::string& DevicePath() const { return slavePath_; }
    // Sends bytes to the program in one write, so that they arrive as one chunk.
    void Send(const std::string& bytes);
    // What the program has written so far (does not wait).
    std::string Received();
    // The receiver goes away: the program's side sees a hang-up.
    void HangUp();

    // The line settings (speed, framing) of the device, as the program left them; before
    // the hang-up only.
    termios LineSettings() const;
    void SetLineSettings(const termios& settings);
    // How many descriptors of this process have the program's device open.
    int OpenedByProcess() const;

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};
