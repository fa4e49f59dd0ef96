# Which folders each folder's code may include, besides its own: the layers of
# the program, lowest first. CheckLayering.cmake holds every quoted #include
# to this table. A folder that is not listed is not checked; an include
# belongs to the listed folder that is the longest start of its path, or else
# to the first folder of its path.
set(QUILLORY_LAYERS
  "text:"
  "platform/process:"
  "platform/files:platform/process text"
  "platform/version:platform/files text"
  "platform/registry:platform/files text"
  "platform/qt:"
  "resources:platform/files text"
  "engine/settings:text"
  "engine/page:engine/settings platform/files text resources"
  "engine/ie4:engine/page engine/settings text"
  "engine/current:engine/page engine/settings text"
  "engine/pipeline:engine/ie4 engine/current engine/page engine/settings platform/files text"
  "engine/run:engine/pipeline engine/current engine/page engine/settings platform/files platform/process text"
  "cli:engine/run engine/pipeline engine/page engine/settings platform/files text"
  "components:platform/qt platform/registry platform/version text"
  "ui:components engine/run engine/page engine/settings platform/files platform/qt platform/registry text"
)
