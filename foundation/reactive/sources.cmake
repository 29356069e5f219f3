target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/reactive/ActionDef.h
  ${PROJECT_SOURCE_DIR}/foundation/reactive/CustomField.h
  ${PROJECT_SOURCE_DIR}/foundation/reactive/EventListenerCenter.cpp
  ${PROJECT_SOURCE_DIR}/foundation/reactive/HandlerKey.h
  ${PROJECT_SOURCE_DIR}/foundation/reactive/ListenerPool.h
  ${PROJECT_SOURCE_DIR}/foundation/reactive/ObservableProperty.h
  ${PROJECT_SOURCE_DIR}/foundation/reactive/ReactiveProperty.h
)
