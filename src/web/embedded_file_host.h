// The file service over the files built into the page. A DOS name has no
// case, so a name is found whatever the case it is asked in.
#pragma once

#include <cstddef>

#include "console/file_service.h"
#include "web/embedded_files.h"

class embedded_file_host final : public file_host {
  public:
    bool open_read(const char* dos_name) override;
    int read_byte() override;
    void close() override;

  private:
    const embedded_file* file_ = nullptr;
    std::size_t next_ = 0;
};
