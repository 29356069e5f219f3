target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/web/WebErrors.cpp
  ${PROJECT_SOURCE_DIR}/engine/web/WebForm.cpp
  ${PROJECT_SOURCE_DIR}/engine/web/WebOperation.cpp
  ${PROJECT_SOURCE_DIR}/engine/web/WebPumpHook.cpp
  ${PROJECT_SOURCE_DIR}/engine/web/WebTransport.cpp
)
