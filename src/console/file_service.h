// Reading a file by its DOS name: the one file service the system needs, for
// the help text. The host decides where a bare name is found and does the
// opening; the system sees bytes only and applies its own line rules.
#pragma once

// What read_byte gives besides a byte 0..255.
inline constexpr int FILE_END = -1;    // no byte left
inline constexpr int FILE_ERROR = -2;  // the read failed

// What the host provides. One file is open at a time; opening another
// closes the first.
struct file_host {
    // True when a readable file of that name was found and opened.
    virtual bool open_read(const char* dos_name) = 0;
    // The next byte, or FILE_END / FILE_ERROR.
    virtual int read_byte() = 0;
    virtual void close() = 0;

  protected:
    ~file_host() = default;
};

// Plugs a host in; it must outlive every later file call, or be detached
// first. Without a host every open fails.
void attach_file_host(file_host& host);
void detach_file_host();

bool file_open_read(const char* dos_name);
int file_read_byte();
void file_close();
