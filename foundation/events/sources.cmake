target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/events/ComponentListenerRef.cpp
  ${PROJECT_SOURCE_DIR}/foundation/events/EventDispatcher.cpp
  ${PROJECT_SOURCE_DIR}/foundation/events/EventValue.cpp
  ${PROJECT_SOURCE_DIR}/foundation/events/ListenerHandle.cpp
  ${PROJECT_SOURCE_DIR}/foundation/events/ListenerRef.cpp
)
