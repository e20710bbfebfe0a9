// NMEA 0183 output for an autopilot or repeater on the GPS port (talker "EC"): the block of
// sentences each fix sends while a route waypoint is active, and the $ECWPL lines that
// upload waypoints to the receiver.
#pragma once

#include <string>
#include <vector>

// NmeaOutSentence := the enabled sentences for the present navigation state, each with its
// checksum and line end; empty unless the interface is open, a route waypoint is active and
// output is switched on.
void BuildNmeaOutput();

// The upload lines of the route's waypoints, in order ("$ECWPL,5030.123,N,00105.500,W,START").
std::vector<std::string> RouteUploadLines();
// The upload lines of the chart waypoints that have an identifier. The route is left as it was.
std::vector<std::string> ChartWaypointUploadLines();

// What an upload writes to: the serial port's free output space and its write.
class IUploadPort {
public:
    virtual ~IUploadPort() = default;
    virtual bool IsOpen() = 0;
    virtual int OutBuffFree() = 0;
    virtual void PutString(const std::string& text) = 0;
};

// Writes upload lines in order as the port's output space frees, giving up once no line
// could be written for kUploadPatienceMs.
class TUploadQueue {
public:
    static constexpr double kUploadPatienceMs = 10000;

    void Start(std::vector<std::string> lines, double nowMs);
    // Writes every line that fits now. False once the upload has ended: all written,
    // the port closed, or no progress within the patience.
    bool Pump(IUploadPort& port, double nowMs);
    bool Active() const { return active_; }
    int Written() const { return written_; }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    int written_ = 0;
    double lastProgressMs_ = 0;
    bool active_ = false;
};
