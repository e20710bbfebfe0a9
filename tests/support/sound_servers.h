// The sound servers of the tests that play real sound: the one scripts/test starts for the
// suites `*OnSoundServer` (PULSE_SERVER names it; they take turns on it), and servers of a
// test's own, which it may kill, stop and start again without disturbing that one. Every
// server lives under the build tree and ends with its test, whatever happens to the test.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A sound server answers where the clients of this process look for one, and has an output
// device to play on.
bool AudioOutputAvailable();
// The streams that play on that server now; -1 when it does not answer.
int PlayingStreams();

// PulseAudio with one null sink ("tests"), on a socket in a folder of its own. From its making
// until it goes, every client of this process (the player, a recording) looks for the server
// on that socket, whether the server runs or not: make it before the player.
class TPrivateSoundServer {
public:
    TPrivateSoundServer();
    // Ends the server, removes its folder and gives the clients their server back.
    ~TPrivateSoundServer();
    TPrivateSoundServer(const TPrivateSoundServer&) = delete;
    TPrivateSoundServer& operator=(const TPrivateSoundServer&) = delete;

    // Starts the server on its socket and waits until it answers.
    bool Start();
    // Sends the signal (SIGKILL, or SIGTERM as `pulseaudio -k` does) and waits for the end.
    void Kill(int signal);
    // SIGSTOP and SIGCONT: a server that hangs, and one that goes on.
    void Pause();
    void Resume();
    // Runs pactl against the server; true when it succeeded.
    bool Pactl(const std::vector<std::string>& args);

private:
    std::string folder_;
    std::string oldServer_, oldCookie_;
    bool hadServer_ = false, hadCookie_ = false;
    pid_t pid_ = -1;
};
