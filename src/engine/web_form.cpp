/*
 * Collects form fields and turns them into a request body with its matching content type. Encode
 * first looks for a binary field: without one it joins percent-encoded pairs, otherwise it writes
 * every field, text included, as a multipart section. Encoding leaves the stored fields untouched,
 * so it can be repeated, and fields keep the order in which they were added.
 */
#include "engine/web_form.h"

#include <cstdio>
#include <utility>

namespace dobon::engine {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

// Works byte by byte, so each byte of a UTF-8 character gets its own escape: "a b&é" becomes
// "a+b%26%C3%A9".
std::string PercentEncode(const std::string& text) {
  std::string out;
  // The bytes must be unsigned: a negative char would widen to something like FFFFFFC3 and be cut
  // to "%FF".
  for (const unsigned char c : text) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      // Room for the percent sign, two digits and the terminator.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

// A name inside a quoted part header: quotes and line breaks would end it early.
std::string QuotedName(const std::string& name) {
  std::string out;
  for (const char c : name) {
    if (c == '"') {
      out += "%22";
    } else if (c == '\r') {
      out += "%0D";
    } else if (c == '\n') {
      out += "%0A";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void WebForm::AddField(std::string name, std::string value) {
  fields_.push_back(Field{std::move(name), std::move(value), false, {}, {}});
}

void WebForm::AddBinaryData(std::string name, std::string bytes, std::string fileName,
                            std::string contentType) {
  // The name is copied here, before it is moved into the field below.
  if (fileName.empty()) fileName = name;
  if (contentType.empty()) contentType = "application/octet-stream";
  fields_.push_back(
      Field{std::move(name), std::move(bytes), true, std::move(fileName), std::move(contentType)});
}

WebForm::Encoded WebForm::Encode() const {
  bool binary = false;
  for (const Field& field : fields_) binary = binary || field.binary;
  Encoded encoded;
  if (!binary) {
    encoded.contentType = "application/x-www-form-urlencoded";
    for (const Field& field : fields_) {
      // Even an empty name and value add "=", so a body that is not empty means a field came
      // before.
      if (!encoded.body.empty()) encoded.body += '&';
      encoded.body += PercentEncode(field.name) + "=" + PercentEncode(field.value);
    }
    return encoded;
  }
  // The boundary must not occur inside any value; count up until it does not.
  std::string boundary;
  // A value containing "dobon-form-boundary-0" moves the counter on to 1. The values are finite,
  // so some number is always free.
  for (unsigned counter = 0;; ++counter) {
    boundary = "dobon-form-boundary-" + std::to_string(counter);
    bool clash = false;
    for (const Field& field : fields_)
      clash = clash || field.value.find(boundary) != std::string::npos;
    if (!clash) break;
  }
  encoded.contentType = "multipart/form-data; boundary=" + boundary;
  for (const Field& field : fields_) {
    encoded.body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" +
                    QuotedName(field.name) + "\"";
    if (field.binary) {
      encoded.body += "; filename=\"" + QuotedName(field.fileName) +
                      "\"\r\nContent-Type: " + QuotedName(field.contentType);
    }
    // The blank line ends the part's headers. The line break after the value belongs to the next
    // delimiter, not to the value.
    encoded.body += "\r\n\r\n" + field.value + "\r\n";
  }
  encoded.body += "--" + boundary + "--\r\n";
  return encoded;
}

}  // namespace dobon::engine
