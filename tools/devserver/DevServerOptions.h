#pragma once

#include <string>

// The devserver's command line.
struct DevServerOptions {
    std::string content;    // --content DIR: the build's package (catalogue, pictures)
    std::string catalogue;  // --catalogue FILE: overrides where GameInfo.json is looked for
    std::string data;       // --data DIR: registered players and uploaded sessions
    std::string log;        // --log FILE: one raw request target per line
    int port = 0;           // --port N: 0 lets the system choose
    std::string portFile;   // --port-file FILE: receives the port once listening

    // Faults for the client's tests.
    bool refuse = false;        // --refuse: every request is answered 503 with "status" "failure"
    int stallMs = 0;            // --stall MS: every answer is held back this long
    bool garbage = false;       // --garbage: every answer is bytes that are neither plist nor zip
    bool truncatedZip = false;  // --truncated-zip: zip answers are cut in half
    bool climbingZip = false;   // --climbing-zip: zip answers carry an entry "../escaped.txt"
    int dripMs = 0;             // --drip MS: every answer is sent one byte every MS milliseconds
    long long hugeBytes = 0;    // --huge BYTES: every answer is this many bytes, without a declared length
    bool closed = false;        // --closed: the port is held but never listened on: connections are refused
    bool unaccepting = false;   // --unaccepting: the port listens with its queue full: connections never complete

    // Reads the arguments; false with a message for a bad or unknown one.
    static bool parse(int argc, char** argv, DevServerOptions& out, std::string& error);
    static const char* usage();
};
