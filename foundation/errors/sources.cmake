# Header-only: the error classes shared by the foundation helpers.
target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/errors/ArgumentError.h
  ${PROJECT_SOURCE_DIR}/foundation/errors/ArgumentNullError.h
  ${PROJECT_SOURCE_DIR}/foundation/errors/ArgumentOutOfRangeError.h
  ${PROJECT_SOURCE_DIR}/foundation/errors/FormatError.h
  ${PROJECT_SOURCE_DIR}/foundation/errors/IndexOutOfRangeError.h
  ${PROJECT_SOURCE_DIR}/foundation/errors/InvalidCastError.h
  ${PROJECT_SOURCE_DIR}/foundation/errors/NullReferenceError.h
  ${PROJECT_SOURCE_DIR}/foundation/errors/OverflowError.h
)
