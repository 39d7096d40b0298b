// A test's own environment and stand-in programs: a variable set for the
// test's length and put back after it, and a small script made executable
// (a stand-in for notify-send or systemctl on PATH).
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

class variable_override {
public:
    variable_override(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~variable_override() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    variable_override(const variable_override&) = delete;
    variable_override& operator=(const variable_override&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

inline void write_executable(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
    chmod(path.c_str(), 0755);
}
