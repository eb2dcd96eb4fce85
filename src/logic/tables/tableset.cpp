#include "tables/tableset.h"

#include "tables/ioerror.h"
#include "tables/wholefile.h"

namespace velkaro {

std::string SetBeingReplacedMarker(const std::string& fileName) {
  const auto slash = fileName.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : fileName.substr(0, slash + 1);
  return folder + std::string(kSetBeingReplacedName);
}

SetMarker FindSetMarker(const std::string& fileName) {
  switch (KindOfPath(SetBeingReplacedMarker(fileName), false)) {
    case PathKind::Missing: return SetMarker::None;
    case PathKind::File: return SetMarker::File;
    case PathKind::Folder:
    case PathKind::Other: return SetMarker::NotAFile;
  }
  return SetMarker::NotAFile;
}

void RefuseWhileSetIsReplaced(const std::string& fileName) {
  switch (FindSetMarker(fileName)) {
    case SetMarker::None: return;
    case SetMarker::File: throw IoError(kSetBeingReplaced, "io.240");
    case SetMarker::NotAFile:
      throw IoError(kSetMarkerNotAFile, "io.242", {{"marker", std::string(kSetBeingReplacedName)}});
  }
}

}  // namespace velkaro
