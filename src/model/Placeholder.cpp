// Records of the domain model are added beside this file.
