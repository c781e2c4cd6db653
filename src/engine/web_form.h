#pragma once

#include <string>
#include <vector>

namespace dobon::engine {

// Form fields for a form POST. Text fields alone go as
// "application/x-www-form-urlencoded"; with any binary field the form goes as
// "multipart/form-data".
class WebForm {
 public:
  void AddField(std::string name, std::string value);
  // An empty file name becomes the field's name; an empty content type,
  // "application/octet-stream".
  void AddBinaryData(std::string name, std::string bytes, std::string fileName = {},
                     std::string contentType = {});

  bool empty() const { return fields_.empty(); }

  struct Encoded {
    std::string contentType;
    std::string body;
  };
  Encoded Encode() const;

 private:
  struct Field {
    std::string name;
    std::string value;
    bool binary = false;
    std::string fileName;
    std::string contentType;
  };
  std::vector<Field> fields_;
};

}  // namespace dobon::engine
