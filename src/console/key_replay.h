// Keys replayed from a list, as the hosts that are no keyboard give them:
// the key file's runner, the tests and the fuzz targets. Past the last key
// the run ends the one way a run ends inside wait_key (platform.h): by
// throwing, here keys_ran_out, to the runner that plugged the host in.
#pragma once

#include <cstddef>
#include <vector>

#include "console/platform.h"

// Thrown when the program asks for a key after the last one: the program
// has no way to be told the keys are over, so it is unwound to the runner.
struct keys_ran_out {};

class key_replay {
  public:
    explicit key_replay(std::vector<key_press> keys = {}) : keys_(std::move(keys)) {}

    // The next key, or keys_ran_out thrown.
    key_press next() {
        if (next_ >= keys_.size()) throw keys_ran_out{};
        return keys_[next_++];
    }
    void add(key_press key) { keys_.push_back(key); }
    void add(const std::vector<key_press>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
    std::size_t left() const { return keys_.size() - next_; }

  private:
    std::vector<key_press> keys_;
    std::size_t next_ = 0;
};
